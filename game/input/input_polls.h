#pragma once
// The two device polls of the input manager. Each yields the frame's record when its device
// reported active input, else nothing; making the record publishes it.
#include <optional>

#include "game/input/game_input_event.h"
#include "game/input/input_key_data.h"

namespace tavlin {

// The keyboard path: keyboard keys together with the touch layer's virtual keys and states.
// `previousX` is the x of the published record's stick: with both horizontal keys held, the
// direction already in motion stays. With `tapIsAction` (touch devices) the press of Action
// and Steal is the tap on the game view (TapMobileAction released).
std::optional<GameInputEvent> PollKeyboardPath(const InputKeyData& keys, float previousX, bool tapIsAction);

// One pad by its index in the device layer's list.
std::optional<GameInputEvent> PollPad(InputKeyData& keys, int padIndex);

}  // namespace tavlin
