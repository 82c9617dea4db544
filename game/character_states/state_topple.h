#pragma once
// State_Topple: the stumble. Plays the lead animation tagged "topple" (or the given tag) and
// goes back to the state it was made with when it ends. Its steps are still the base ones.
#include <string>

#include "game/character_states/child_state.h"

namespace tavlin {

class State_Topple : public ChildState {
public:
    State_Topple() = default;
    explicit State_Topple(ChildStatePtr previous, std::string leadTag = "topple")
        : previous(std::move(previous)), leadTag(std::move(leadTag)) {}

    ChildStatePtr previous;        // the state to go back to
    std::string leadTag = "topple";
};

}  // namespace tavlin
