#pragma once
// State_Dance: the dance minigame. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Dance : public ChildState {};

}  // namespace tavlin
