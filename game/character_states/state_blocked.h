#pragma once
// State_Blocked: the other child during a game over, made with the same request: it takes its
// pose and cannot be left by a switch; a checkpoint restore forces it out.
#include <string>
#include <vector>

#include "game/character_states/child_state.h"
#include "game/scripting/game_over_parameters.h"

namespace tavlin {

class State_Blocked : public ChildState {
public:
    // After these exact classes no pose is played (a child hanging on a ladder).
    static const std::vector<StateClass>& doNotAnimate();
    static bool InDoNotAnimate(const ChildState* state);

    State_Blocked() : State_Blocked(nullptr) {}
    explicit State_Blocked(GameOverParameters values)
        : State_Blocked(std::make_shared<GameOverParameters>(std::move(values))) {}
    // The caught child's request, shared.
    explicit State_Blocked(SharedGameOverParameters shared)
        : request(shared ? std::move(shared) : std::make_shared<GameOverParameters>()), gameOverParameters(*request) {}

    const SharedGameOverParameters request;
    GameOverParameters& gameOverParameters;  // the shared request

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
