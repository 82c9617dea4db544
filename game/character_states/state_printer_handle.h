#pragma once
// State_PrinterHandle: the handle of the printing machine. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_PrinterHandle : public ChildState {};

}  // namespace tavlin
