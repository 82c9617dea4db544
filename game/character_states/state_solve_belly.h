#pragma once
// State_SolveBelly: the robot belly lock puzzle. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_SolveBelly : public ChildState {};

}  // namespace tavlin
