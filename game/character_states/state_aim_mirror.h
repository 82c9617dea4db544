#pragma once
// State_AimMirror: the boy aiming the mirror. Registered by name so that tables and saved records know it; its steps
// are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_AimMirror : public ChildState {};

}  // namespace tavlin
