#pragma once
// State_ClockMinigame: the child at a clock's crank. The stick turns the crank, and the clock's
// hands and wheels with it; once the clock shows its time the clock's action runs and the
// child walks free. The special action leaves the clock unset. Brought back by name, without
// its clock, it hands on at its first step.
#include "engine/object/ref.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class ClockMiniGame;
class GameplayAction;

class State_ClockMinigame : public ChildState {
public:
    State_ClockMinigame() = default;
    State_ClockMinigame(ClockMiniGame* game, GameplayAction* ga);

    engine::Ref<ClockMiniGame> game;
    engine::Ref<GameplayAction> ga;  // the start action
    float startCharAnimSpeed = 1;
    bool wasTurning = false;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    enum class Pose { None, Idle, Left, Right };
    void ShowPose(CharacterControler& owner, Pose pose);
    bool entered_ = false;
    Pose pose_ = Pose::None;
};

}  // namespace tavlin
