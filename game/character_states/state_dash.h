#pragma once
// State_Dash: an empty state; scripts can still name it.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Dash : public ChildState {};

}  // namespace tavlin
