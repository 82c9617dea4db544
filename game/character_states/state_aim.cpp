/*
 * Runs the slingshot aim from entry to exit. Entry finds the sling and the aiming bone, switches
 * the camera modifier, looks up six poses and subscribes to stone hits; each frame then picks the
 * pose, counts the platform cooldown, draws the throw and shoots; exit undoes what entry set up.
 * ExecuteState and ShotBullet share the flag good, which blocks both the next stone and the aiming
 * poses while a shot animation plays. An entry that finds no sling or bone sets broken_, and the
 * later calls then touch neither camera nor bone.
 */
#include "game/character_states/state_aim.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/sling_aim.h"
#include "game/mechanisms/sling_shot.h"
#include "game/mechanisms/stone_beheviour.h"

namespace tavlin {

namespace {
void AimSetModifier(TripCamera::CameraModifier modifier) {
    Pelvorn* cam = Pelvorn::currentCamera.get();
    if (auto* rig = cam ? cam->GetComponent<TripCamera>() : nullptr) rig->SetModifier(modifier);
}
}  // namespace

ChildStatePtr State_Aim::EnterState(CharacterControler& o) {
    s = o.GetComponentInChildren<SlingShot>(true);
    sa = o.GetComponentInChildren<SlingAim>(true);
    e = GameInputEvent::current();
    animator = o.animator;
    if (!s || !sa) {
        engine::Log::Error(o.gameObject()->name() + " cannot aim: " + (s ? "no SlingAim" : "no SlingShot"));
        broken_ = true;
        return std::make_shared<State_FreeMove>();
    }
    AimSetModifier(TripCamera::CameraModifier::Aim);
    // Kept before the first DoAim changes the angle, because ExitState hands it back to
    // ResetRotation.
    initRotation = sa->hg;
    sa->active(true);
    inPair = o.myState.roleInPair != CharacterState::Role::Alone;
    middle = FindTagged(o, {"Proca", "Forward"});
    up = FindTagged(o, {"Proca", "Up"});
    down = FindTagged(o, {"Proca", "Down"});
    shootMiddle = FindTagged(o, {"ProcaShoot", "Forward"});
    shootUp = FindTagged(o, {"ProcaShoot", "Up"});
    shootDown = FindTagged(o, {"ProcaShoot", "Down"});
    aParams = std::make_shared<AnimationParams>();
    aParams->loop = true;
    aParams->endOnHip = false;
    // The token must be kept: ExitState needs it to unsubscribe this state from the stone-hit
    // event.
    stoneHitToken_ = StoneBeheviour::AddOnStoneHit(guard_.Repeated([this] { ResetCooldown(); })->callback);
    return nullptr;
}

void State_Aim::ResetCooldown() {
    onPlatformCooldown = false;
    currentTime = 0;
}

void State_Aim::ShotBullet() {
    SlingAim* aim = sa.get();
    auto request = std::make_shared<AnimationParams>();
    request->loop = false;
    request->endOnHip = false;
    request->onFinish.push_back(guard_.Once([this] { good = true; }));
    // Without the bone the angle counts as 30, which lies between 20 and 45 and so gives the
    // middle pose.
    const int pose = PoseFor(aim ? aim->hg : 30);
    request->currentData = pose == 2 ? shootUp : (pose == 0 ? shootDown : shootMiddle);
    // Cleared before the request is submitted, so a finish callback that ran at once would not be
    // overwritten.
    good = false;
    // A missing shot animation never finishes: the girl may shoot again at once.
    if (!request->currentData || !animator) {
        good = true;
        return;
    }
    animator->SetAnimation(request);
}

ChildStatePtr State_Aim::ExecuteState(CharacterControler& o) {
    if (broken_) return std::make_shared<State_FreeMove>();
    SlingShot* sling = s.get();
    SlingAim* aim = sa.get();
    if (!sling || !aim) return std::make_shared<State_FreeMove>();
    if (o.movement) o.movement->CommandStop();
    e = GameInputEvent::current();
    if (!o.myState.isControlled) {
        sling->StopShooting();
        return std::make_shared<State_Wait>();
    }
    if (good && animator) {
        const int pose = PoseFor(aim->hg);
        AnimRecord want = pose == 2 ? up : (pose == 0 ? down : middle);
        // aParams is one reused request, so this comparison submits it only when the pose changes,
        // not on each frame.
        if (want && aParams->currentData != want) {
            aParams->currentData = want;
            animator->SetAnimation(aParams);
        }
    }
    // The frame that passes the delay does not end the cooldown, the next one does. With a delay
    // of 1 s and frames of 0.4 s the timer reads 0.4, 0.8, 1.2, and the fourth frame resets it.
    if (onPlatformCooldown) {
        if (currentTime < sling->platformDelay) currentTime += engine::Time::deltaTime();
        else ResetCooldown();
    }
    if (std::fabs(e.aimTrigger()) > kTriggerHeld) {
        CharacterMotor* motor = o.movement.get();
        const float x = e.leftStick().x;
        // She turns only when the stick points against her facing and the throw is nearly vertical
        // or weak, below 0.2 sideways.
        if (motor && sling->shootingVelocityX < kTurnBelowSpeed &&
            ((motor->isGoingRight() && x < 0) || (!motor->isGoingRight() && x > 0)))
            motor->Flip();
        sling->DrawShootingLine();
        aim->position = sling->node;
        aim->DoAim();
        if (e.actionButtonDown() && good && !sling->bulletShot) {
            if (o.myState.isNearPlatform) onPlatformCooldown = true;
            sling->ShootBullet();
            ShotBullet();
        }
    } else if (!onPlatformCooldown) {
        sling->StopShooting();
        return std::make_shared<State_FreeMove>();
    }
    return nullptr;
}

ChildStatePtr State_Aim::ExitState(CharacterControler& o) {
    // This comes before the broken_ check but is harmless there, since a failed entry returns
    // before subscribing and leaves the token 0.
    if (stoneHitToken_) StoneBeheviour::RemoveOnStoneHit(stoneHitToken_);
    stoneHitToken_ = 0;
    if (broken_) return nullptr;
    if (SlingAim* aim = sa.get()) {
        aim->ResetRotation(initRotation);
        aim->active(false);
    }
    AimSetModifier(TripCamera::CameraModifier::None);
    if (SlingShot* sling = s.get()) sling->KillAll();
    if (inPair) o.Pair(false, false);
    return nullptr;
}

}  // namespace tavlin
