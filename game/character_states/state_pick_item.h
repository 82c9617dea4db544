#pragma once
// State_Pick_Item: picking up an item. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Pick_Item : public ChildState {};

}  // namespace tavlin
