/*
 * Runs the glint's line as one timed routine at a time, and steers and sorts the aim cross.
 */
#include "game/minigames/mirror.h"

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace tavlin {

void Mirror::DrawLine(float inTime, std::function<void()> callback) {
    // An earlier line is stopped first, so its callback cannot arrive during the new one.
    ClearLine();
    line_ = StartRoutine(LineRoutine(inTime, std::move(callback)));
}

engine::Routine Mirror::LineRoutine(float inTime, std::function<void()> callback) {
    co_await engine::WaitForSeconds{inTime};
    if (callback) callback();
}

void Mirror::ClearLine() { StopRoutine(line_); }

void MirrorAim::SetRenderers(const std::string& layerName, int order) {
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // An empty name keeps each renderer's present layer and changes only the order.
        if (!layerName.empty()) r->SetSortingLayerName(layerName);
        r->SetSortingOrder(order);
    }
}

void MirrorAim::ModifyDirection(engine::Vector2 input) {
    // Scaled by frame time: at speed 4 a full push moves 0.2 units in 0.05 s.
    const float step = speed * engine::Time::deltaTime();
    transform()->Translate({input.x * step, input.y * step, 0});
}

}  // namespace tavlin
