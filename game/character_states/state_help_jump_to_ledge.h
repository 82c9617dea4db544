#pragma once
// State_HelpJumpToLedge: lifting the partner to a ledge. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_HelpJumpToLedge : public ChildState {};

}  // namespace tavlin
