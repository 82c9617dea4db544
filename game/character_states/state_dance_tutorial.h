#pragma once
// State_DanceTutorial: the dance tutorial, made from the action that holds its notes and tags.
// Registered by name; its steps are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class GA_Player_Dance_Tutorial;

class State_DanceTutorial : public ChildState {
public:
    State_DanceTutorial() = default;
    explicit State_DanceTutorial(GA_Player_Dance_Tutorial* gameAction);
    engine::Ref<GA_Player_Dance_Tutorial> gameAction;
};

}  // namespace tavlin
