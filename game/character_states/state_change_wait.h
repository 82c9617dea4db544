#pragma once
// State_ChangeWait: waiting at a disguise spot. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_ChangeWait : public ChildState {};

}  // namespace tavlin
