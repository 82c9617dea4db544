#pragma once
// State_LadderJumping: the boy walks to his point below a ladder out of reach, waits for the
// girl to stand ready, and jumps up with her lift onto the ladder's lowest rung. In the last
// `frontloadingWindow` seconds of the jump the switch key may be pressed in advance: control
// then goes to the girl as soon as he hangs on.
#include "engine/animation/tween.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ladder.h"
#include "game/character_states/prompt_objects.h"

namespace tavlin {

class State_HelpJumpToLadder;

class State_LadderJumping : public ChildState {
public:
    State_LadderJumping() = default;
    explicit State_LadderJumping(LadderJump* ladderJump) : ladderJump(ladderJump) {}

    engine::Ref<LadderJump> ladderJump;
    engine::Ref<Ladder> ladder;
    AnimationRequest ladderJumpAnim;
    engine::RoutineHandle currentRoutine;
    State_HelpJumpToLadder* helpState = nullptr;  // the girl's state, while it is hers
    CharacterControler* owner = nullptr;
    bool isAcceptingFrontloadInput = false;
    bool wasFrontloadInputRecieved = false;
    bool isJumping = false;
    engine::Vector3 landingSpot;                  // the ladder's position + (0, lowMax)

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void WhenReady();

    // Run time of the shared jump routine.
    const CallbackGuard& guard() const { return guard_; }
    bool finishNow_ = false;       // the jump could not play: the next step lands him
    engine::TweenId carry_ = 0;    // the jump's carry when no root motion moves him

private:
    CallbackGuard guard_;
};

}  // namespace tavlin
