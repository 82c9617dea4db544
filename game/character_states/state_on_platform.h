#pragma once
// State_OnPlatform: standing on a platform. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_OnPlatform : public ChildState {};

}  // namespace tavlin
