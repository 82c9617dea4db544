#pragma once
// State_TasmociagFreemove: free movement on the conveyor belt. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_TasmociagFreemove : public ChildState {};

}  // namespace tavlin
