#pragma once
// State_PlaceHide: hidden alone in a hiding place. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_PlaceHide : public ChildState {};

}  // namespace tavlin
