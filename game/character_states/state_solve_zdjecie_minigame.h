#pragma once
// State_Solve_Zdjecie_Minigame: the photo puzzle. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Solve_Zdjecie_Minigame : public ChildState {};

}  // namespace tavlin
