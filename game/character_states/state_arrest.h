#pragma once
// State_Arrest: the caught child held in the pose tagged "Hands"; it cannot be left by a switch.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Arrest : public ChildState {
public:
    ChildStatePtr EnterState(CharacterControler& owner) override;
};

}  // namespace tavlin
