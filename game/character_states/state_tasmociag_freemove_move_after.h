#pragma once
// State_TasmociagFreemoveMoveAfter: following on the conveyor belt. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_TasmociagFreemoveMoveAfter : public ChildState {};

}  // namespace tavlin
