#pragma once
// State_RunningJump: the running jump. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_RunningJump : public ChildState {};

}  // namespace tavlin
