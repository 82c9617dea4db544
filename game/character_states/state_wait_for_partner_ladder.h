#pragma once
// State_Wait_For_Partner_Ladder: waiting for the partner at a ladder. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Wait_For_Partner_Ladder : public ChildState {};

}  // namespace tavlin
