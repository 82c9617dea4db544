#pragma once
// State_Wait_For_Partner: stands until the partner is in free movement, then follows it hand
// in hand; leaving puts the child where the partner stands. No transition enters it.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Wait_For_Partner : public ChildState {
public:
    CharacterControler* partner = nullptr;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

// State_JumpingColumn: a named state without steps.
class State_JumpingColumn : public ChildState {};

}  // namespace tavlin
