#pragma once
// State_Pipe115: turning the pipe of the pipe puzzle. No switch while a pipe turns. Registered
// by name so that tables and saved records know it; its steps are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_Pipe115 : public ChildState {
public:
    bool doingRotation = false;  // a pipe is turning now
};

}  // namespace tavlin
