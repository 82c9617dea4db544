#pragma once
// State_ClimbToTarget: climbing to a target. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_ClimbToTarget : public ChildState {};

}  // namespace tavlin
