#pragma once
// State_TurnWheel: turning a wheel. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_TurnWheel : public ChildState {};

}  // namespace tavlin
