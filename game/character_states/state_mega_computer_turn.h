#pragma once
// State_MegaComputer_Turn: turning the big computer's wheel. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_MegaComputer_Turn : public ChildState {};

}  // namespace tavlin
