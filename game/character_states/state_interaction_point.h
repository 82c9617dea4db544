#pragma once
// State_InteractionPoint: walking at an interaction point. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_InteractionPoint : public ChildState {};

}  // namespace tavlin
