#pragma once
// State_StayInPlace: only holds the child still; it never ends by itself.
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class State_StayInPlace : public ChildState {
public:
    GameInputEvent e;  // the input record of the last step

    ChildStatePtr ExecuteState(CharacterControler& owner) override;
};

}  // namespace tavlin
