#pragma once
// State_WaitAndExecute: waits some seconds, then the next state. Its steps are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_WaitAndExecute : public ChildState {
public:
    State_WaitAndExecute() = default;
    State_WaitAndExecute(float waitTime, ChildStatePtr nextState) : waitTime(waitTime), nextState(std::move(nextState)) {}

    float waitTime = 0;  // seconds
    ChildStatePtr nextState;
};

}  // namespace tavlin
