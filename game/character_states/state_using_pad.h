#pragma once
// State_Using_Pad: the child standing at a pad minigame (a keypad, the little box, the robot
// radio). It stops and stands in its idle; the pad reads the input itself and, when it closes,
// gives the child back the state it had before. The controller's lock table lists it, so the
// player cannot switch children meanwhile.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Using_Pad : public ChildState {
public:
    ChildStatePtr EnterState(CharacterControler& owner) override;
};

}  // namespace tavlin
