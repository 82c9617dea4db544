#pragma once
// A finger on the screen as the game reads it.
#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;        // pixels from the bottom left, y up
    Vector2 deltaPosition;   // movement since the last frame, pixels
};

}  // namespace engine
