/*
 * Hands the tap's key to the touch layer, if one exists, before notifying listeners.
 */
#include "game/input/object_touch_event_sender.h"

#include "game/input/mobile_input.h"

namespace tavlin {

void ObjectTouchEventSender::OnMouseUpHandler() {
    if (MobileInput* touch = MobileInput::Instance()) touch->OneTimeAdd(key);
    ObjectTouchedEvent.Raise(touchObject);
}

}  // namespace tavlin
