#pragma once
// State_StopToRemoveInput: brings a walking child to a stop before a scripted sequence takes the
// controls; in every step in which the child is at rest it reports that to the action that
// asked for the stop.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class GA_Player_Remove_Input;

class State_StopToRemoveInput : public ChildState {
public:
    State_StopToRemoveInput() = default;
    explicit State_StopToRemoveInput(GA_Player_Remove_Input* ga);

    engine::Ref<GA_Player_Remove_Input> ga;

    ChildStatePtr ExecuteState(CharacterControler& owner) override;
};

}  // namespace tavlin
