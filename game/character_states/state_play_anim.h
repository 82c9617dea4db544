#pragma once
// State_Play_Anim: playing one named animation with its actions. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Play_Anim : public ChildState {};

}  // namespace tavlin
