#pragma once
// State_PlaceEnter: entering a hiding place. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_PlaceEnter : public ChildState {};

}  // namespace tavlin
