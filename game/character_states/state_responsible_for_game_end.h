#pragma once
// State_ResponsibleForGameEnd: the caught child's game-over sequence, made with the request it
// reads. Its steps are still the base ones.
#include "game/character_states/child_state.h"
#include "game/scripting/game_over_parameters.h"

namespace tavlin {

class State_ResponsibleForGameEnd : public ChildState {
public:
    State_ResponsibleForGameEnd() = default;
    explicit State_ResponsibleForGameEnd(GameOverParameters request) : request(std::move(request)) {}

    GameOverParameters request;
};

}  // namespace tavlin
