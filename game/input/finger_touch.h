#pragma once
// One finger the touch layer follows, from the step it first appears until it leaves the screen.
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace tavlin {

struct FingerTouch {
    int id = 0;                  // the platform's finger id
    engine::Touch touch;         // this frame's report of the finger
    bool touchStarted = false;   // began in the play area and is being tracked
    engine::Vector2 startPosition;
    float holdTime = 0;          // seconds spent standing still (or while a hold runs)
    float tapTime = 0;           // seconds since the touch began
    bool isHold = false;         // pressed long enough to be no longer a tap
    bool isLongHold = false;     // held for the long-hold time
    bool seenThisStep = false;   // matched to a touch of this frame
};

}  // namespace tavlin
