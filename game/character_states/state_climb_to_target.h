#pragma once
// State_ClimbToTarget: climbing a ledge up or down in three parts (start, jump, end), each
// started by the finish callback of the one before. The jump part carries the child to the
// target less the end part's own movement, slowed down for long distances; the end part
// brings it onto the target. The player cannot switch to the partner meanwhile.
#include "engine/animation/tween.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {

class DownLedge;
class UpLedge;

class State_ClimbToTarget : public ChildState {
public:
    // The end part's own movement, facing right.
    static constexpr engine::Vector3 climbUpEndMovementBoy{3.31f, 2.18f, 0};
    static constexpr engine::Vector3 climbDownEndMovementBoy{0, 0, 0};
    static constexpr engine::Vector3 climbUpEndMovementGirl{3.31f, 2.18f, 0};
    static constexpr engine::Vector3 climbDownEndMovementGirl{0, 0, 0};
    static constexpr float kGirlRaise = 0.27f;        // the girl's climbs end this much higher
    static constexpr float kSlowDownPerUnit = 0.04f;  // jump seconds per unit of distance before it slows

    State_ClimbToTarget() = default;
    State_ClimbToTarget(engine::Vector3 target, UpLedge* upLedge, bool canMoveOnTop, bool up);

    engine::Vector3 target;             // where the climb ends
    engine::Ref<UpLedge> upLedge;
    engine::Ref<DownLedge> downLedge;   // set when a climb down starts
    bool noMove = false;                // the top has no room to walk
    bool up = true;                     // climbing up
    bool oldCanChangeTo = true;         // the partner's switching flag before the climb
    CharacterControler* owner = nullptr;
    engine::Vector3 climbEndMovement;
    AnimationRequest climbStartParams, climbJumpParams, climbEndParams;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void OnStartSequenceEnded();
    void OnJumpingSequenceEnded();
    void OnLandingSequenceEnded();

    // The jump's slow-down: 1, or more when the distance needs more than the animation's length.
    static float SlowDown(float distance, float jumpLength);

private:
    AnimationRequest Part(CharacterControler& o, const char* part);
    void KillMove();
    CallbackGuard guard_;
    engine::TweenId move_ = 0;
    bool partnerBarred_ = false;
};

}  // namespace tavlin
