/*
 * Plays a climb as a chain of three animations, where each part's finish callback leads to the
 * next and a part that cannot play calls the next handler directly. EnterState prepares all three
 * requests, hooks their callbacks and starts the first. The handlers then move the child to the
 * target less climbEndMovement, bring it onto the target and choose the state that follows. Entry
 * takes away the ground follower, the motor's standard mode and the partner's canChangeTo, and
 * ExitState gives them back, including when the climb is cut short.
 */
#include "game/character_states/state_climb_to_target.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/ledges.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_for_down.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

State_ClimbToTarget::State_ClimbToTarget(engine::Vector3 target, UpLedge* upLedge, bool canMoveOnTop, bool up)
    : target(target), upLedge(upLedge), noMove(!canMoveOnTop), up(up) {}

// The factor never drops below 1, so a short distance does not speed the jump up. With a jump of 1
// second, 50 units give 50 * 0.04 / 1 = 2, while 10 units give 0.4 and are held at 1.
float State_ClimbToTarget::SlowDown(float distance, float jumpLength) {
    // A part without length would divide by zero: it plays at its own speed.
    if (jumpLength <= 0) return 1;
    return std::max(1.f, distance * kSlowDownPerUnit / jumpLength);
}

AnimationRequest State_ClimbToTarget::Part(CharacterControler& o, const char* part) {
    AnimationRequest r = LadderRequest(o, {up ? "wspinanie" : "zeskok", part}, {.endOnHip = true});
    if (r) {
        // Root motion is kept at full scale on both axes here; EnterState changes the scale
        // afterwards where a part needs it.
        r->killRootMotionY = false;
        r->scaleMovement = {1, 1};
    }
    return r;
}

ChildStatePtr State_ClimbToTarget::EnterState(CharacterControler& o) {
    owner = &o;
    // The raise goes into target itself, before anything is measured from it, so the jump's
    // destination and the final placement both include it.
    if (o.isGirl()) target.y += kGirlRaise;
    CharacterMotor* motor = o.movement.get();
    if (motor) motor->Zero_Speed();
    if (!up && upLedge) downLedge = upLedge->GetClosestDownLedge(&o);
    if (CharacterControler* partner = o.getOtherCharacter()) {
        // The flag's earlier value is kept because it may already have been false; partnerBarred_
        // records that there is a value to put back.
        oldCanChangeTo = partner->canChangeTo;
        partner->canChangeTo = false;
        partnerBarred_ = true;
    }
    AimCameraAtHip(o, true);
    if (motor) {
        // The tween carries the child; the ground follower would pull it back down.
        if (motor->vertical) motor->vertical->SetEnabled(false);
        motor->SwitchMode(CharacterMotor::MovementMode::NoGravity);
    }
    // Facing has to be settled before climbEndMovement is mirrored below, since the mirroring
    // reads the motor's direction.
    if (up) FaceTowards(o, target.x);
    climbStartParams = Part(o, "start");
    climbJumpParams = Part(o, "jump");
    climbEndParams = Part(o, "end");
    // The end movement of a climb down is zero, so the jump already reaches the target; root
    // motion in the end part would carry the child off it.
    if (!up && climbEndParams) climbEndParams->scaleMovement = {0, 0};
    if (climbStartParams) climbStartParams->onFinish.push_back(guard_.Once([this] { OnStartSequenceEnded(); }));
    if (climbJumpParams) climbJumpParams->onFinish.push_back(guard_.Once([this] { OnJumpingSequenceEnded(); }));
    if (climbEndParams) climbEndParams->onFinish.push_back(guard_.Once([this] { OnLandingSequenceEnded(); }));
    const bool boy = o.isBoy();
    climbEndMovement = up ? (boy ? climbUpEndMovementBoy : climbUpEndMovementGirl)
                          : (boy ? climbDownEndMovementBoy : climbDownEndMovementGirl);
    // The constants are for facing right. Climbing up to x = 10 while facing left turns 3.31 into
    // -3.31, so the jump aims at 10 + 3.31 = 13.31 and the end part covers the rest.
    if (motor && !motor->isGoingRight()) climbEndMovement.x = -climbEndMovement.x;
    // A missing part goes on at once: nothing would call back.
    if (!PlayMovePart(o, climbStartParams)) OnStartSequenceEnded();
    return nullptr;
}

void State_ClimbToTarget::OnStartSequenceEnded() {
    CharacterControler* o = owner;
    if (!o) return;
    engine::Transform* t = o->transform();
    const engine::Vector3 jumpTo = target - climbEndMovement;
    engine::Vector3 d = jumpTo - t->position();
    const float facing = o->movement ? static_cast<float>(o->movement->direction()) : 1.f;
    // Only the copy used for the slow-down loses its x; the jump still goes to jumpTo. Facing
    // right with d = (-2, 3), the distance counted is 3.
    if (SignOf(d.x) != facing) d.x = 0;  // a way back does not count towards the slow-down
    const float k = SlowDown(d.magnitude(), AnimationLength(*o, climbJumpParams));
    if (!PlayJumpPart(*o, climbJumpParams, jumpTo, k, move_)) OnJumpingSequenceEnded();
}

void State_ClimbToTarget::OnJumpingSequenceEnded() {
    CharacterControler* o = owner;
    if (!o) return;
    if (!PlayEndPart(*o, climbEndParams, target, climbEndMovement != engine::Vector3{}, move_)) OnLandingSequenceEnded();
}

void State_ClimbToTarget::OnLandingSequenceEnded() {
    CharacterControler* o = owner;
    if (!o) return;
    KillMove();
    // Without root motion nothing guarantees that the end part finished exactly on the target, so
    // the position is set outright.
    if (!HasRootMotion(*o)) o->transform()->SetPosition(target);
    PlayLadder(*o, LadderRequest(*o, {"Idle", "Alone", "Main"}, {.loop = true}));
    AimCameraAtHip(*o, false);
    if (up) {
        if (upLedge && upLedge->actionOnClimbEnd) upLedge->actionOnClimbEnd->Action(o->gameObject());
    } else if (downLedge && downLedge->actionOnClimbEnd) {
        downLedge->actionOnClimbEnd->Action(o->gameObject());
    }
    ChildStatePtr next;
    // A top without room wins over control: even a controlled child goes to State_WaitForDown
    // there.
    if (noMove)
        next = std::make_shared<State_WaitForDown>(upLedge.get());
    else if (o->myState.isControlled)
        next = std::make_shared<State_FreeMove>();
    else
        next = std::make_shared<State_Wait>();
    // The switch comes last, after everything that reads this state's fields.
    o->stateMachine->SwitchState(std::move(next));
}

void State_ClimbToTarget::KillMove() { KillMoveTween(move_); }

ChildStatePtr State_ClimbToTarget::ExitState(CharacterControler& o) {
    // Leaving in the middle of a part would otherwise let the tween go on moving the child under
    // the next state.
    KillMove();
    CharacterMotor* motor = o.movement.get();
    if (motor) motor->SwitchMode(CharacterMotor::MovementMode::Standard);
    if (o.animator) o.animator->SetAnimationsTimeScale(1);
    if (up && upLedge)
        if (auto* zone = upLedge->GetComponent<engine::Collider2D>()) o.iAmTriggered(zone);
    if (motor && motor->vertical) motor->vertical->SetEnabled(true);
    // Written back only if entry stored a value; clearing the mark keeps a second exit from
    // writing it again.
    if (partnerBarred_)
        if (CharacterControler* partner = o.getOtherCharacter()) partner->canChangeTo = oldCanChangeTo;
    partnerBarred_ = false;
    return nullptr;
}

}  // namespace tavlin
