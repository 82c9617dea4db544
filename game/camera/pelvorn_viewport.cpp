/*
 * Reads and sets the game camera's view rectangle, falling back to 0, 0, 1, 1 without a camera,
 * and hands each new rectangle to a parallax component among the children too.
 */
#include "game/camera/follow/pelvorn_parallax.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

engine::Rect Pelvorn::Rect() const {
    const engine::Camera* view = GameCamera.get();
    return view ? view->rect : engine::Rect{0, 0, 1, 1};
}

void Pelvorn::Rect(engine::Rect rect) {
    if (engine::Camera* view = GameCamera.get()) view->rect = rect;
    if (PelvornParallax* parallax = GetComponentInChildren<PelvornParallax>()) parallax->SetViewport(rect);
}

}  // namespace tavlin
