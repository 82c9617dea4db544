#pragma once
// State_LedgeJumping: jumping to a ledge with the partner's help. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_LedgeJumping : public ChildState {};

}  // namespace tavlin
