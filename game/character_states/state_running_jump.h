#pragma once
// State_RunningJump: the girl's running jump; it returns to the free movement it was made from.
// Registered by name so that tables and saved records know it; its steps are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_RunningJump : public ChildState {
public:
    State_RunningJump() = default;
    explicit State_RunningJump(ChildStatePtr previous) : previous(std::move(previous)) {}

    ChildStatePtr previous;  // the free movement to go back to
};

}  // namespace tavlin
