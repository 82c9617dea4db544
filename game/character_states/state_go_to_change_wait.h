#pragma once
// State_GoToChangeWait: walking to the disguise spot. Registered by name so that tables and saved
// records know it; its steps are still the base ones.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"
#include "game/character_states/prompt_objects.h"

namespace tavlin {

class State_GoToChangeWait : public ChildState {
public:
    State_GoToChangeWait() = default;
    explicit State_GoToChangeWait(ChangePlace* place) : place(place) {}
    engine::Ref<ChangePlace> place;
};

}  // namespace tavlin
