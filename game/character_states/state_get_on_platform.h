#pragma once
// State_GetOnPlatform: the jump onto the lever lift and, later, back down beside it, in three
// parts (start, jump, end) each started by the finish callback of the one before. The jump
// part carries the child to the target less the end part's movement, slowed down for long
// jumps. The player cannot switch to the partner meanwhile.
#include "engine/animation/tween.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class DownLedge;
class GetOnPlatform;
class UpLedge;

class State_GetOnPlatform : public ChildState {
public:
    // The end part's own movement when boarding, facing right.
    static constexpr engine::Vector3 kBoardEndMovement{3.31f, 2.18f, 0};

    State_GetOnPlatform() = default;
    // Boarding the lift.
    explicit State_GetOnPlatform(GetOnPlatform* ga);
    // Leaving it for `target`; the caller may set `downLedge`.
    explicit State_GetOnPlatform(engine::Vector3 target);

    engine::Vector3 target;            // where the jump ends
    engine::Ref<UpLedge> upLedge;
    engine::Ref<DownLedge> downLedge;
    bool up = false;                   // boarding rather than leaving
    bool oldCanChangeTo = true;        // the partner's switching flag before
    CharacterControler* owner = nullptr;
    engine::Vector3 climbEndMovement;
    engine::Ref<GetOnPlatform> ga;
    AnimationRequest climbStartParams, climbJumpParams, climbEndParams;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void OnStartSequenceEnded();
    void OnJumpingSequenceEnded();
    void OnLandingSequenceEnded();

    // The jump's slow-down for a jump of `distance` whose animation lasts `jumpLength`.
    static float SlowDown(float distance, float jumpLength);

private:
    void MakeParts();
    void KillMove();
    CallbackGuard guard_;
    engine::TweenId move_ = 0;
    bool partnerBarred_ = false;
};

}  // namespace tavlin
