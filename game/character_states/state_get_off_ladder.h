#pragma once
// State_GetOffLadder: getting off a ladder. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_GetOffLadder : public ChildState {};

}  // namespace tavlin
