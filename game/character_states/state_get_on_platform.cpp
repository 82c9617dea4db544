/*
 * Moves a child onto the lift or down from it through a chain of three animations. EnterState bars
 * the partner, turns gravity off and plays the start; its finish callback computes the jump and
 * launches a tween, and the next one plays the end part. OnLandingSequenceEnded settles the
 * position and switches state. A part that cannot play calls its successor directly, so the chain
 * does not stall, and ExitState undoes the temporary settings.
 */
#include "game/character_states/state_get_on_platform.h"

#include <algorithm>
#include <memory>

#include "engine/animation/tweens.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/ledges.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_on_platform.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/get_on_platform.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// The landing spot is read once, here, and stays fixed for the whole jump. A null lift gives a
// zero target and no ledge.
State_GetOnPlatform::State_GetOnPlatform(GetOnPlatform* ga)
    : target(ga ? ga->GetLandingSpot(true) : engine::Vector3{}),
      upLedge(ga ? ga->target.get() : nullptr),
      up(true),
      ga(ga) {}

State_GetOnPlatform::State_GetOnPlatform(engine::Vector3 target) : target(target), up(false) {}

// Never below 1, so short jumps keep their normal pace. An animation of 0.5 seconds over 4 units
// gives 2; over 1 unit the product is 0.5 and the result 1.
float State_GetOnPlatform::SlowDown(float distance, float jumpLength) { return std::max(1.f, jumpLength * distance); }

void State_GetOnPlatform::MakeParts() {
    const char* kind = up ? "wspinanie" : "zeskok";
    const auto part = [&](const char* name, engine::Vector2 scale) {
        AnimationRequest r = LadderRequest(*owner, {kind, name}, {.endOnHip = true});
        if (r) {
            r->killRootMotionY = false;
            r->scaleMovement = scale;
        }
        return r;
    };
    climbStartParams = part("start", {1, 1});
    // Zero scale takes the animation's own movement out, since the tween carries the child. The
    // end part keeps its movement when boarding, where climbEndMovement accounts for it, and loses
    // it when leaving.
    climbJumpParams = part("jump", {0, 0});
    climbEndParams = part("end", up ? engine::Vector2{1, 1} : engine::Vector2{0, 0});
    if (climbStartParams) climbStartParams->onFinish.push_back(guard_.Once([this] { OnStartSequenceEnded(); }));
    if (climbJumpParams) climbJumpParams->onFinish.push_back(guard_.Once([this] { OnJumpingSequenceEnded(); }));
    if (climbEndParams) climbEndParams->onFinish.push_back(guard_.Once([this] { OnLandingSequenceEnded(); }));
}

ChildStatePtr State_GetOnPlatform::EnterState(CharacterControler& o) {
    owner = &o;
    CharacterMotor* motor = o.movement.get();
    if (motor) motor->Zero_Speed();
    if (CharacterControler* partner = o.getOtherCharacter()) {
        // The flag is saved before it is cleared, and partnerBarred_ tells ExitState that there is
        // a value to give back.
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
    if (up) FaceTowards(o, target.x);
    MakeParts();
    climbEndMovement = up ? kBoardEndMovement : engine::Vector3{};
    // Mirrors the movement for a child facing left: 3.31 becomes -3.31, the height stays 2.18.
    // This relies on FaceTowards having turned the child already.
    if (motor && !motor->isGoingRight()) climbEndMovement.x = -climbEndMovement.x;
    // A missing part goes on at once: nothing would call back.
    if (!PlayMovePart(o, climbStartParams)) OnStartSequenceEnded();
    return nullptr;
}

void State_GetOnPlatform::OnStartSequenceEnded() {
    CharacterControler* o = owner;
    if (!o) return;
    engine::Transform* t = o->transform();
    // The jump stops short by what the end part adds. Boarding to the right with the target at
    // (10, 5), it aims at (6.69, 2.82); when leaving, climbEndMovement is zero and it aims at the
    // target itself.
    const engine::Vector3 jumpTo = target - climbEndMovement;
    engine::Vector3 d = jumpTo - t->position();
    const float facing = o->movement ? static_cast<float>(o->movement->direction()) : 1.f;
    // An aim behind the child's back: the jump goes straight up.
    if ((facing > 0 && d.x < 0) || (facing < 0 && d.x > 0)) d.x = 0;
    const float m = SlowDown(d.magnitude(), AnimationLength(*o, climbJumpParams));
    if (!PlayJumpPart(*o, climbJumpParams, jumpTo, m, move_)) OnJumpingSequenceEnded();
}

void State_GetOnPlatform::OnJumpingSequenceEnded() {
    CharacterControler* o = owner;
    if (!o) return;
    // The flag tells whether the end part has movement of its own: true when boarding, false when
    // leaving.
    if (!PlayEndPart(*o, climbEndParams, target, climbEndMovement != engine::Vector3{}, move_)) OnLandingSequenceEnded();
}

void State_GetOnPlatform::OnLandingSequenceEnded() {
    CharacterControler* o = owner;
    if (!o) return;
    // The tween goes first, or it could move the child again after the position has been set.
    KillMove();
    if (!HasRootMotion(*o)) o->transform()->SetPosition(target);
    AimCameraAtHip(*o, false);
    if (up) {
        if (upLedge && upLedge->actionOnClimbEnd) upLedge->actionOnClimbEnd->Action(o->gameObject());
        GetOnPlatform* lift = ga.get();
        // The child takes the lift's heading before State_OnPlatform begins.
        if (o->movement && lift && o->movement->isGoingRight() != lift->faceRight) o->movement->Flip();
        // A lift gone meanwhile leaves nothing to ride: the child walks on.
        if (lift) o->stateMachine->SwitchState(std::make_shared<State_OnPlatform>(lift));
        else o->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
        return;
    }
    if (downLedge && downLedge->actionOnClimbEnd) downLedge->actionOnClimbEnd->Action(o->gameObject());
    o->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
}

// Nothing happens per step; the finish callbacks drive the whole sequence.
ChildStatePtr State_GetOnPlatform::ExecuteState(CharacterControler&) { return nullptr; }

void State_GetOnPlatform::KillMove() { KillMoveTween(move_); }

// Also covers a jump broken off halfway: the tween must not carry the child into the next state,
// and neither the changed animation speed nor the disabled ground follower may outlast this one.
ChildStatePtr State_GetOnPlatform::ExitState(CharacterControler& o) {
    KillMove();
    if (o.animator) o.animator->SetAnimationsTimeScale(1);
    if (CharacterMotor* motor = o.movement.get(); motor && motor->vertical) motor->vertical->SetEnabled(true);
    if (partnerBarred_)
        if (CharacterControler* partner = o.getOtherCharacter()) partner->canChangeTo = oldCanChangeTo;
    partnerBarred_ = false;
    return nullptr;
}

}  // namespace tavlin
