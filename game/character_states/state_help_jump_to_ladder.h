#pragma once
// State_HelpJumpToLadder: lifting the partner to a ladder. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_HelpJumpToLadder : public ChildState {};

}  // namespace tavlin
