#pragma once
// State_StopToRemoveInput: brings a walking child to a stop before a scripted sequence takes the
// controls; it reports the stop to the action that asked for it. Registered by name so that
// tables and saved records know it; its steps are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_StopToRemoveInput : public ChildState {};

}  // namespace tavlin
