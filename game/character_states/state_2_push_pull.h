#pragma once
// State_2PushPull: pushing or pulling for two. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_2PushPull : public ChildState {};

}  // namespace tavlin
