#pragma once
// State_SolveDishesMinigame: the dishes puzzle. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_SolveDishesMinigame : public ChildState {};

}  // namespace tavlin
