#pragma once
// State_Using_Pad: using the pad minigame. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Using_Pad : public ChildState {};

}  // namespace tavlin
