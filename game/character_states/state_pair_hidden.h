#pragma once
// State_Pair_Hidden: the two hidden together. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Pair_Hidden : public ChildState {};

}  // namespace tavlin
