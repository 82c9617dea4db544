#pragma once
// State_LightGirl: the girl standing still in the dark until a light reaches her; `lastState`
// is the state she goes back to. Its steps are still the base ones.
#include "game/character_states/child_state.h"

namespace tavlin {

class State_LightGirl : public ChildState {
public:
    State_LightGirl() = default;
    explicit State_LightGirl(ChildStatePtr lastState) : lastState(std::move(lastState)) {}

    ChildStatePtr lastState;
};

}  // namespace tavlin
