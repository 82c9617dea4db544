#pragma once
// State_Blocked: the other child's state during a game over, made with the same request. Its
// steps are still the base ones.
#include "game/character_states/child_state.h"
#include "game/scripting/game_over_parameters.h"

namespace tavlin {

class State_Blocked : public ChildState {
public:
    State_Blocked() = default;
    explicit State_Blocked(GameOverParameters request) : request(std::move(request)) {}

    GameOverParameters request;
};

}  // namespace tavlin
