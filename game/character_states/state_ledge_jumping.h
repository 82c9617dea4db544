#pragma once
// State_LedgeJumping: the boy walks to his point at a high ledge and jumps up with the girl's
// lift onto its top. In the last `frontloadingWindow` seconds of the jump the switch key may be
// pressed in advance: control then goes to the girl as soon as he lands.
#include "engine/animation/tween.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/character_states/ledges.h"

namespace tavlin {

class State_HelpJumpToLedge;

class State_LedgeJumping : public ChildState {
public:
    State_LedgeJumping() = default;
    explicit State_LedgeJumping(DownLedge* downLedge) : downLedge(downLedge) {}

    engine::Ref<DownLedge> downLedge;
    State_HelpJumpToLedge* helpState = nullptr;  // the girl's state, while it is hers
    AnimationRequest ladderJumpAnim;
    engine::RoutineHandle currentRoutine;
    CharacterControler* owner = nullptr;
    engine::Vector3 landingSpot;                 // the ledge's position + its landing spot
    bool isJumping = false;
    bool isAcceptingFrontloadInput = false;
    bool wasFrontloadInputRecieved = false;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void WhenReady();

    // Run time of the shared jump routine.
    const CallbackGuard& guard() const { return guard_; }
    bool finishNow_ = false;       // the jump could not play: the next step lands him
    engine::TweenId carry_ = 0;    // the jump's carry when no root motion moves him
    AnimationRequest walk_;        // the walk to his point

private:
    CallbackGuard guard_;
};

}  // namespace tavlin
