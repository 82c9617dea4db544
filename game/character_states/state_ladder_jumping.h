#pragma once
// State_LadderJumping: jumping to a ladder with the partner's help. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_LadderJumping : public ChildState {};

}  // namespace tavlin
