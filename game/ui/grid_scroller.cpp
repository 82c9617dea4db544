/*
 * Slides the row in a straight line from the position it had when Scroll was called, ignoring
 * further calls until the move ends.
 */
#include "game/ui/grid_scroller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/object/transform.h"

namespace tavlin {

void GridScroller::Scroll(int direction) {
    if (direction_ != 0) return;
    direction_ = direction < 0 ? -1 : 1;
    elapsed_ = 0;
    home_ = transform()->localPosition();
}

void GridScroller::Update() {
    if (direction_ == 0) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    float t = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    engine::Vector3 p = home_;
    p.x += static_cast<float>(direction_) * cellWidth * t;
    transform()->SetLocalPosition(p);
    if (t < 1) return;
    transform()->SetLocalPosition(home_);
    // Cleared before the event is raised, because Scroll ignores calls while a direction is set; a
    // listener can thus start the next move at once.
    direction_ = 0;
    onScrollEnd.Raise();
}

}  // namespace tavlin
