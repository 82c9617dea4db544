#pragma once
// State_Wait: the waiting state of the child that is not controlled. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Wait : public ChildState {};

}  // namespace tavlin
