#pragma once
// State_GetOffLadder: two counted steps, the disembark at the end, then a walk out of any
// blocker beside the ladder (at most 18 seconds) and the next state.
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ladder.h"

namespace tavlin {

class AnimationsContainer;

class State_GetOffLadder : public ChildState {
public:
    static constexpr float kWalkOutLimit = 18;  // seconds
    static constexpr int kCountedSteps = 2;

    State_GetOffLadder() = default;
    State_GetOffLadder(CharacterControler* owner, Ladder* ladder, int dir, ChildStatePtr nextState)
        : ladder(ladder), direction(dir), owner(owner), nextState(std::move(nextState)) {}

    float timeElapsed = 0;  // seconds of walking out
    engine::Ref<Ladder> ladder;
    int direction = 1;      // +1 at the top, -1 at the bottom
    CharacterControler* owner = nullptr;
    int numberOfFrames = 0;
    ChildStatePtr nextState;
    AnimationRequest aParams;

    bool finished() const { return finished_; }

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    void WaitForEnd();
    ChildStatePtr Next(CharacterControler& o);
    bool finished_ = false;
    engine::RoutineHandle shadowRoutine_;
    AnimationRequest idle_, walkOut_, done_;
    CallbackGuard guard_;
};

}  // namespace tavlin
