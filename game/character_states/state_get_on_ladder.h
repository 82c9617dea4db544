#pragma once
// State_GetOnLadder: the child walks to the entry point of the end it touched (for at most two
// seconds, then it mounts where it stands), plays the embark and, after a short wait, goes on
// to the climb it was given.
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ladder.h"

namespace tavlin {

class State_GetOnLadder : public ChildState {
public:
    static constexpr float kApproachLimit = 2;  // seconds
    static constexpr float kReadyWait = 0.05f;  // seconds before the climb

    State_GetOnLadder() = default;
    State_GetOnLadder(int dir, Ladder* ladder, LadderTrigger* trigger, ChildStatePtr nextState)
        : direction(dir), ladder(ladder), ladderTrigger(trigger), nextState(std::move(nextState)) {}

    int direction = 1;  // +1 up from the low end, -1 down from the high end
    engine::Ref<Ladder> ladder;
    engine::Ref<LadderTrigger> ladderTrigger;
    engine::Vector3 enterPosition;
    ChildStatePtr nextState;  // the climb itself
    CharacterControler* owner = nullptr;
    bool readyToGo = false;   // the embark has started
    AnimationRequest aParams;
    float timeElapsed = 0;    // seconds of approach

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    void WhenReady();
    AnimationRequest walk_, stand_;
    CallbackGuard guard_;
};

}  // namespace tavlin
