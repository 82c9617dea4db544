#pragma once
// State_ResponsibleForGameEnd: the caught child's game-over sequence. It freezes both children
// (the partner goes to State_Blocked), hands control to the request's target, plays the pose,
// takes the camera to the child, closes the ending effect on it in two stages, and sends the
// game back to the last checkpoint in place, or reloads the stage from its start before the
// first checkpoint. Only a forced state (the checkpoint restore) replaces it.
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_state.h"
#include "game/scripting/game_over_parameters.h"

namespace tavlin {

class EndingEffectController;

class State_ResponsibleForGameEnd : public ChildState {
public:
    // The ending effect's two closings.
    static constexpr float kFirstDuration = 1.5f, kFirstSize = 3.8f;  // seconds, iris size
    static constexpr float kHold = 0.75f;                              // seconds between them
    static constexpr float kSecondDuration = 0.5f, kSecondSize = 1000; // covers the screen
    static constexpr float kAfterRestore = 0.5f;                       // seconds until the effect is cleared

    State_ResponsibleForGameEnd() : State_ResponsibleForGameEnd(nullptr) {}
    // A request of its own, made from the values given.
    explicit State_ResponsibleForGameEnd(GameOverParameters values)
        : State_ResponsibleForGameEnd(std::make_shared<GameOverParameters>(std::move(values))) {}
    // The asker's own request, shared.
    explicit State_ResponsibleForGameEnd(SharedGameOverParameters shared)
        : request(shared ? std::move(shared) : std::make_shared<GameOverParameters>()), gameOverParameters(*request) {}

    engine::Ref<EndingEffectController> ending;
    const SharedGameOverParameters request;
    GameOverParameters& gameOverParameters;  // the shared request

    ChildStatePtr EnterState(CharacterControler& owner) override;

private:
    static engine::Routine EndGame(engine::Ref<CharacterControler> owner, SharedGameOverParameters shared,
                                   engine::Ref<EndingEffectController> ending);
};

}  // namespace tavlin
