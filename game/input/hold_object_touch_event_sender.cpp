/*
 * Times a finger held on the object and passes the key to the touch layer once the hold is long
 * enough.
 */
#include "game/input/hold_object_touch_event_sender.h"

#include "engine/core/time.h"
#include "game/input/mobile_input.h"

namespace tavlin {

void HoldObjectTouchEventSender::OnMouseDownHandler() {
    _isHoldStarted = true;
    _currentHoldDuration = 0;
}

void HoldObjectTouchEventSender::OnMouseHandler() {
    if (!_isHoldStarted) return;
    _currentHoldDuration += engine::Time::deltaTime();
    // The timer keeps running after the first send: with 0.25 and steps of 0.1, the third step
    // (0.3) sends, and so does each later one.
    if (_currentHoldDuration < _targetHoldDuration) return;
    if (MobileInput* touch = MobileInput::Instance()) touch->OneTimeAdd(key);
}

void HoldObjectTouchEventSender::OnMouseUpHandler() {
    _isHoldStarted = false;
    _currentHoldDuration = 0;
}

}  // namespace tavlin
