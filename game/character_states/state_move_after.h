#pragma once
// State_MoveAfter: following the leader in a pair. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_MoveAfter : public ChildState {};

}  // namespace tavlin
