#pragma once
// State_Go_To_Steal: walking to something to steal. Registered by name so that tables and saved
// records know it; its steps are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/character_states/prompt_objects.h"

namespace tavlin {

class State_Go_To_Steal : public ChildState {
public:
    State_Go_To_Steal() = default;
    State_Go_To_Steal(StealParameters* stealParameters, ChildStatePtr previousState)
        : stealParameters(stealParameters), previousState(std::move(previousState)) {}
    engine::Ref<StealParameters> stealParameters;
    ChildStatePtr previousState;  // the free movement to go back to
};

}  // namespace tavlin
