/*
 * Keeps a child standing. Entering looks up its idles and clears its controlled flag; each step
 * turns it to the other child, stops it and, unless the animation is to be kept, sees that an idle
 * plays. ExecuteState and the loop callback HandleAnimationEnd share changeThisFrame: a step sets
 * it when it requests the idle, the callback clears it, and the next step may then request again.
 */
#include "game/character_states/state_wait.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/character_states/child_animation.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

ChildStatePtr State_Wait::EnterState(CharacterControler& o) {
    owner = &o;
    mainIdle = FindTagged(o, {"Idle", "Alone", "Main"});
    idleAnimations = FindAllTagged(o, {"Idle", "Waiting", "Alone"});
    other = o.getOtherCharacter();
    o.myState.isControlled = false;
    // The child's own setting wins over the constructor argument: flip can be turned off here, not
    // on.
    if (o.myState.neverFaceOtherCharacter) flip = false;
    return nullptr;
}

ChildStatePtr State_Wait::ExecuteState(CharacterControler& o) {
    other = o.getOtherCharacter();
    if (flip && other) FaceTowards(o, other->transform()->position().x);
    if (o.movement) o.movement->Zero_Speed();
    lastIdleTime += engine::Time::deltaTime();
    // The turn, the stop and the idle clock above also run when the animation is kept.
    if (keepAnimation || !o.animator) return nullptr;

    // The one main-idle request of this state: transitive, looped, forced, with the idle callback.
    if (!idleRequest_) {
        idleRequest_ = LoopRequest(mainIdle);
        idleRequest_->force = true;
        idleRequest_->onLoop.push_back(guard.Repeated([this] { HandleAnimationEnd(); }));
    }
    const AnimationRequest& request = idleRequest_;
    const AnimationRequest& now = o.animator->currentParameters;
    // An animation without the Idle tag or without a loop callback cannot be relied on to clear
    // the flag, so it is cleared here and the idle is requested in this same step.
    if (now && now->currentData && (!now->currentData->HasTag("Idle") || now->onLoop.empty())) changeThisFrame = false;
    if (!changeThisFrame) {
        o.animator->SetAnimation(request);
        changeThisFrame = true;
    }
    return nullptr;
}

void State_Wait::HandleAnimationEnd() {
    if (changeThisFrame) {
        changeThisFrame = false;
        return;
    }
    if (!owner || !owner->animator) return;
    if (!lastMain) {
        AnimationRequest request = LoopRequest(mainIdle);
        request->onLoop.push_back(guard.Repeated([this] { HandleAnimationEnd(); }));
        owner->animator->SetAnimation(request);
        changeThisFrame = true;
        lastMain = true;
        lastIdleTime = 0;
        return;
    }
    if (lastIdleTime > kIdleVariantAfter && !idleAnimations.empty()) {
        AnimationRequest request =
            LoopRequest(idleAnimations[engine::Random::Range(0, static_cast<int>(idleAnimations.size()))]);
        request->onLoop.push_back(guard.Repeated([this] { HandleAnimationEnd(); }));
        owner->animator->SetAnimation(request);
        lastIdleTime = 0;
        lastMain = false;
        changeThisFrame = true;
    }
}

}  // namespace tavlin
