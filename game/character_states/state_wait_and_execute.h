#pragma once
// State_WaitAndExecute: stands still until a time has passed or until the other child is in a
// given state (by exact class), then hands over to the prepared next state.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_WaitAndExecute : public ChildState {
public:
    State_WaitAndExecute() = default;
    State_WaitAndExecute(float waitTime, ChildStatePtr nextState)
        : time(waitTime), timeDependant(true), nextState(std::move(nextState)) {}
    State_WaitAndExecute(ChildStatePtr waitForState, ChildStatePtr nextState)
        : nextState(std::move(nextState)), waitForState(std::move(waitForState)) {}

    float time = 0;                      // seconds to wait
    float currentTime = 0;               // seconds waited
    bool timeDependant = false;          // waits for the time, else for the other child's state
    CharacterControler* other = nullptr;
    ChildStatePtr nextState;
    ChildStatePtr waitForState;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
};

}  // namespace tavlin
