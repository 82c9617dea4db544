/*
 * Passes each tap to the window in unscaled time and, on a completed pair, sends the key to the
 * touch layer if there is one.
 */
#include "game/input/double_tap_event_sender.h"

#include "engine/core/time.h"
#include "game/input/mobile_input.h"

namespace tavlin {

void DoubleTapEventSender::OnMouseUpHandler() {
    if (!window_.CountTap(engine::Time::unscaledTime())) return;
    if (MobileInput* touch = MobileInput::Instance()) touch->OneTimeAdd(key);
}

}  // namespace tavlin
