/*
 * Plays a named animation by building a request that carries its own follow-up work. Entry finds
 * the record, fires the start action, notes the request playing before and hands the new one to
 * the animator. The end action, the return to the previous animation and the release of movement
 * then live in callbacks, which hold copies rather than this state. Leaving releases movement and
 * the camera target without relying on those callbacks, and saving replaces object references with
 * ids that restoring resolves.
 */
#include "game/character_states/state_play_anim.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/camera/follow_camera_links.h"
#include "game/camera/pelvorn.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/save/record_ids.h"
#include "game/save/reference_table.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {
void Fire(const std::optional<ActionAndCaller>& pair) {
    // A missing pair or a missing action is skipped, but a null caller is still passed on to the
    // action.
    if (pair && pair->t1) pair->t1->Action(pair->t2.get());
}

void ReadPair(const engine::ordered_json& j, const char* key, std::optional<ActionAndCaller>& out,
              const std::string& source) {
    // ProcessSave writes the key only for a pair that exists, so absence means no action and
    // clears whatever the state held. A key that is present but cannot be read leaves the pair as
    // it was.
    if (!j.contains(key)) {
        out.reset();
        return;
    }
    GuidTouple ids;
    if (engine::ReadKey(j, key, ids, source)) out = GuidTouple::RecoverTouple(&ids);
}
}  // namespace

State_Play_Anim::State_Play_Anim(std::string name, std::optional<ActionAndCaller> start,
                                 std::optional<ActionAndCaller> end, bool loopIt, bool disable, bool shadow)
    : animationName(std::move(name)), showShadow(shadow), onStart(std::move(start)), onEnd(std::move(end)),
      loop(loopIt), disableMovement(disable) {}

State_Play_Anim::State_Play_Anim(std::string name, std::optional<ActionAndCaller> start,
                                 std::optional<ActionAndCaller> end, bool loopIt, bool setHip,
                                 bool backToPreviousAnimation, bool disable, bool shadow)
    : State_Play_Anim(std::move(name), std::move(start), std::move(end), loopIt, disable, shadow) {
    // Assigned in the body because a constructor that delegates cannot initialise members itself.
    onHip = setHip;
    returnToLastAfterTime = backToPreviousAnimation;
}

void State_Play_Anim::SetMovementEnabled(CharacterControler& o, bool enabled) {
    CharacterMotor* motor = o.movement.get();
    // The ground follower is reached through the motor, so without a motor neither part changes.
    if (!motor) return;
    if (VerticalMovement* vertical = motor->vertical.get()) vertical->SetEnabled(enabled);
    motor->SetEnabled(enabled);
}

ChildStatePtr State_Play_Anim::EnterState(CharacterControler& o) {
    owner = &o;
    if (o.gameObject()->name() == "DEBUGED") engine::Log::Error("Entering play anim for " + animationName);
    if (o.movement) o.movement->Zero_Speed();
    // This comes before the animation is looked up, so movement is off even when the record is
    // missing; no finish callback is queued then, and ExitState has to turn it on again.
    if (disableMovement) SetMovementEnabled(o, false);

    cam = Pelvorn::currentCamera;
    Animations* animator = o.animator.get();
    // The target is found by the child's transform and then pointed at the hip bone. cam is kept
    // so that ExitState can undo this on the same camera, even if another has become current.
    if (followHip && cam && animator && animator->hipBone) {
        if (Pelvorn::CameraTarget* target = cam->GetCameraTarget(o.transform())) target->TargetTransform = animator->hipBone;
    }

    AnimRecord record = o.animationsContainer ? o.animationsContainer->FindByName(animationName) : nullptr;
    // Without a record or an animator neither the start nor the end action fires, and the child
    // remains in this state until something else switches it.
    if (!record || !animator) return nullptr;

    Fire(onStart);
    // Read after the start action and before SetAnimation: an animation requested by that action
    // counts as the previous one, while the new request cannot be mistaken for it.
    previousParams = animator->currentParameters;

    auto request = std::make_shared<AnimationParams>(record);
    request->force = true;
    request->loop = loop;
    request->endOnHip = onHip;
    request->killRootMotionY = killRootMotionY;
    request->scaleMovement = rootMotionScale;
    request->skipOnInterrupt = dontCallFinishOnInterrupt;
    // The callbacks carry what they need: the request may finish after this state is gone.
    engine::Ref<Animations> layer = animator;
    request->onFinish.push_back(std::make_shared<AnimationCallback>(
        [layer, previous = previousParams, back = returnToLastAfterTime, end = onEnd] {
            // The previous animation is set before the end action fires, so an animation that the
            // action itself sets is requested last and is not replaced by this one.
            if (back && previous && layer) layer->SetAnimation(previous);
            Fire(end);
        },
        true));
    if (disableMovement) {
        engine::Ref<CharacterMotor> motor = o.movement;
        // The two parts are enabled directly instead of through SetMovementEnabled, which would
        // need this state to be alive. The motor is held by reference and tested, as it may be
        // gone by then.
        request->onFinish.push_back(std::make_shared<AnimationCallback>(
            [motor] {
                if (!motor) return;
                if (motor->vertical) motor->vertical->SetEnabled(true);
                motor->SetEnabled(true);
            },
            true));
    }
    // The action and its caller are copied at entry, so changing afterFirstLoop or objectUsing
    // later does not affect a request already made. With no action the callback does nothing.
    request->onLoop.push_back(std::make_shared<AnimationCallback>(
        [action = afterFirstLoop, caller = objectUsing] {
            if (action) action->Action(caller.get());
        },
        true));
    animator->SetAnimation(request);
    return nullptr;
}

ChildStatePtr State_Play_Anim::ExitState(CharacterControler& o) {
    // Whether or not the animation was found and finished, the child can move again.
    if (disableMovement) SetMovementEnabled(o, true);
    Animations* animator = o.animator.get();
    if (cam && animator && animator->hipBone) {
        // The lookup uses the hip bone because EnterState made it the target; searching by the
        // child's transform would not find a target that was moved. followHip is not consulted, so
        // changing it during the animation does not prevent the return.
        if (Pelvorn::CameraTarget* target = cam->GetCameraTarget(animator->hipBone)) target->TargetTransform = o.transform();
    }
    if (!showShadow) {
        if (auto* shadow = o.GetComponentInChildren<ShadowComponent>(true)) shadow->gameObject()->SetActive(true);
    }
    return nullptr;
}

std::string State_Play_Anim::ProcessSave() {
    std::string name = animationName;
    // A state without a name saves the one the animator reports for index 0, or an empty one if it
    // reports none. The member itself is not changed.
    if (name.empty() && owner && owner->animator)
        name = std::string(owner->animator->GetCurrentAnimationName(0).value_or(""));
    engine::ordered_json j;
    j["animationName"] = name;
    j["showShadow"] = showShadow;
    if (onStart) j["onStartID"] = GuidTouple::ProcessRefTouple(&*onStart);
    if (onEnd) j["onEndID"] = GuidTouple::ProcessRefTouple(&*onEnd);
    j["returnToLastAfterTime"] = returnToLastAfterTime;
    j["loop"] = loop;
    j["disableMovement"] = disableMovement;
    j["camID"] = IdOf(cam.get());
    j["afterFirstLoopID"] = IdOf(afterFirstLoop.get());
    // The object is saved through its transform's id; restoring resolves the transform and takes
    // its game object.
    j["objectUsingID"] = IdOf(objectUsing ? objectUsing->transform() : nullptr);
    j["onHip"] = onHip;
    j["dontCallFinishOnInterrupt"] = dontCallFinishOnInterrupt;
    j["killRootMotionY"] = killRootMotionY;
    j["rootMotionScale"] = rootMotionScale;
    return engine::DumpJson(j);
}

// To shape the request this must run before EnterState, which copies the name, flags and actions
// into it. Data that is empty, does not parse or is not an object changes nothing.
void State_Play_Anim::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of State_Play_Anim";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    engine::ReadKey(*j, "animationName", animationName, source);
    engine::ReadKey(*j, "showShadow", showShadow, source);
    ReadPair(*j, "onStartID", onStart, source);
    ReadPair(*j, "onEndID", onEnd, source);
    engine::ReadKey(*j, "returnToLastAfterTime", returnToLastAfterTime, source);
    engine::ReadKey(*j, "loop", loop, source);
    engine::ReadKey(*j, "disableMovement", disableMovement, source);
    StringTouple camId, afterId, usingId;
    engine::ReadKey(*j, "camID", camId, source);
    engine::ReadKey(*j, "afterFirstLoopID", afterId, source);
    engine::ReadKey(*j, "objectUsingID", usingId, source);
    cam = Resolve<Pelvorn>(camId);
    afterFirstLoop = Resolve<GameplayAction>(afterId);
    engine::Transform* usingTransform = Resolve<engine::Transform>(usingId);
    // An id that does not resolve gives a null object, which the loop callback then passes to its
    // action.
    objectUsing = usingTransform ? usingTransform->gameObject() : nullptr;
    engine::ReadKey(*j, "onHip", onHip, source);
    engine::ReadKey(*j, "dontCallFinishOnInterrupt", dontCallFinishOnInterrupt, source);
    engine::ReadKey(*j, "killRootMotionY", killRootMotionY, source);
    engine::ReadKey(*j, "rootMotionScale", rootMotionScale, source);
}

}  // namespace tavlin
