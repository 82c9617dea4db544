#pragma once
// State_PrinterButton: the button of the printing machine. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_PrinterButton : public ChildState {};

}  // namespace tavlin
