#pragma once
// State_WaitForButton: standing on one of two cooperative buttons. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_WaitForButton : public ChildState {};

}  // namespace tavlin
