/*
 * States through which a script or mechanism takes over an enemy. AI_State_Anim does its work on
 * entry: it finds the animation, attaches callbacks, runs the start action and plays the request;
 * from then on the callbacks drive it, not a step of its own. The cutscene state switches the
 * enemy's components off on entry and on again on exit. Death and circling act in their step
 * instead, one removing the enemy, the other moving it.
 */
#include "game/enemies/ai_scripted_states.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/scenery/shadow_component.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// Actions, callers and the animation layer are stored as ids, not pointers, and are looked up
// again on restore. The enemy and the previous animation are left out because EnterState sets them
// afresh.
struct AnimSaveParams {
    std::string animationName;
    GuidTouple onStart, onEnd, onFirstLoop;
    StringTouple enemyAnim;
    bool returnToLastAfterTime = false;
    float blockForHowLong = 0;
    bool useCustomTags = false;
    std::vector<std::string> customTags;
    bool onHip = false;
    bool showShadow = false;
    bool loop = false;
    bool killRootMotionY = false;
    engine::Vector2 rootMotionScale{1, 1};
    template <class V> void SaveFields(V& v) {
        v("animationName", animationName);
        v("onStart", onStart);
        v("onEnd", onEnd);
        v("onFirstLoop", onFirstLoop);
        v("enemyAnim", enemyAnim);
        v("returnToLastAfterTime", returnToLastAfterTime);
        v("blockForHowLong", blockForHowLong);
        v("useCustomTags", useCustomTags);
        v("customTags", customTags);
        v("onHip", onHip);
        v("showShadow", showShadow);
        v("loop", loop);
        v("killRootMotionY", killRootMotionY);
        v("rootMotionScale", rootMotionScale);
    }
};

// A pair without an action does nothing; a missing caller is passed on as null.
void AnimRun(const ActionAndCaller& pair) {
    if (GameplayAction* action = pair.t1.get()) action->Action(pair.t2.get());
}

Animations* AnimLayerOf(EnemyController& enemy) {
    if (auto* layer = enemy.GetComponentInChildren<Animations>()) return layer;
    return enemy.GetComponent<Animations>();
}

// Used for the log only. An action on an object named Door without a caller gives "Door / none"; a
// pair with neither gives an empty text.
std::string AnimPairText(const ActionAndCaller& pair) {
    const GameplayAction* action = pair.t1.get();
    const engine::GameObject* caller = pair.t2.get();
    if (!action && !caller) return "";
    return (action ? action->gameObject()->name() : std::string("none")) + " / " +
           (caller ? caller->name() : std::string("none"));
}

}  // namespace

// ---- AI_State_Anim ----

AI_State_Anim::AI_State_Anim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd,
                             ActionAndCaller onFirstLoop, bool loop, bool showShadow)
    : AI_State_Anim(std::move(animationName), std::move(onStart), std::move(onEnd), std::move(onFirstLoop), loop, false,
                    showShadow) {}

// The sixth argument changes meaning with the count: in the six-argument form it is showShadow,
// here it is onHip and showShadow comes seventh. Both forms leave custom tags off, so the
// animation is found by name.
AI_State_Anim::AI_State_Anim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd,
                             ActionAndCaller onFirstLoop, bool loop, bool onHip, bool showShadow)
    : AI_State_Anim(std::move(animationName), std::move(onStart), std::move(onEnd), std::move(onFirstLoop), loop, onHip,
                    false, {}, showShadow) {}

AI_State_Anim::AI_State_Anim(std::string animationName, ActionAndCaller onStart, ActionAndCaller onEnd,
                             ActionAndCaller onFirstLoop, bool loop, bool onHip, bool useCustomTags,
                             std::vector<std::string> customTags, bool showShadow)
    : animationName(std::move(animationName)),
      onStart(std::move(onStart)),
      onEnd(std::move(onEnd)),
      onFirstLoop(std::move(onFirstLoop)),
      useCustomTags(useCustomTags),
      customTags(std::move(customTags)),
      onHip(onHip),
      showShadow(showShadow),
      loop(loop) {}

StatePtr<EnemyController> AI_State_Anim::EnterState(EnemyController& enemy) {
    if (CharacterMotor* motor = enemy.motor.get()) motor->Zero_Speed();
    o = &enemy;
    Animations* layer = AnimLayerOf(enemy);
    enemyAnim = layer;
    // Read before the new request is set, so that Ended can go back to what played earlier and not
    // to this animation.
    lastAnimation = enemy.animator ? enemy.animator->currentParameters : nullptr;

    AnimRecord record;
    // Without a layer or container the record stays empty. The state is still entered and onStart
    // still runs, but without a request no callback is attached, so this entry leads to neither
    // onFirstLoop nor onEnd.
    if (const AnimationsContainer* container = layer ? layer->container.get() : nullptr) {
        if (useCustomTags) {
            std::vector<TagRef> tags(customTags.begin(), customTags.end());
            record = container->FindByTags(tags);
        } else {
            record = container->FindByName(animationName);
        }
    }
    if (!record) engine::Log::Warning("Cannot find the animation: " + animationName);

    AnimationRequest request = EnemyAnimationRequest(record, loop, true);
    if (request) {
        request->endOnHip = onHip;
        request->skipOnInterrupt = skipOnInterrupt;
        request->killRootMotionY = killRootMotionY;
        request->scaleMovement = rootMotionScale;
        // The callbacks hold the state weakly: an animation may outlive it.
        std::weak_ptr<State<EnemyController>> self;
        // The machine must already count this state as current when it enters it. Otherwise `self`
        // stays empty, expired() is true and both callbacks do nothing.
        if (machine && machine->currentMachineState().get() == this) self = machine->currentMachineState();
        request->onFinish.push_back(std::make_shared<AnimationCallback>([this, self] {
            if (!self.expired()) Ended();
        }));
        request->onLoop.push_back(std::make_shared<AnimationCallback>([this, self] {
            if (!self.expired()) AnimRun(onFirstLoop);
        }));
    }
    // The start action runs before the request reaches the layer, so an animation it sets there at
    // once is followed by this one.
    AnimRun(onStart);
    if (request && layer) layer->SetAnimation(request);
    return nullptr;
}

// Reached from the request's finish callback, possibly after the machine has moved on. In that
// case skipOnInterrupt drops the ending altogether; without it onEnd still runs, as long as
// something keeps the state alive.
void AI_State_Anim::Ended() {
    const bool current = machine && machine->currentMachineState().get() == this;
    if (!current && skipOnInterrupt) return;
    AnimRun(onEnd);
    EnemyController* enemy = o.get();
    // Going back happens here, when the animation ends, and after onEnd, so the earlier animation
    // is set over one that onEnd has just started on the same animator.
    if (returnToLastAfterTime && enemy && enemy->animator && lastAnimation) enemy->animator->SetAnimation(lastAnimation);
}

StatePtr<EnemyController> AI_State_Anim::ExitState(EnemyController& enemy) {
    if (showShadow) return nullptr;
    if (auto* shadow = enemy.GetComponentInChildren<ShadowComponent>(true)) shadow->gameObject()->SetActive(true);
    return nullptr;
}

std::string AI_State_Anim::ProcessSave() {
    AnimSaveParams r;
    r.animationName = animationName;
    r.onStart = GuidTouple::ProcessRefTouple(&onStart);
    r.onEnd = GuidTouple::ProcessRefTouple(&onEnd);
    r.onFirstLoop = GuidTouple::ProcessRefTouple(&onFirstLoop);
    r.enemyAnim = IdOf(enemyAnim.get());
    r.returnToLastAfterTime = returnToLastAfterTime;
    r.blockForHowLong = blockForHowLong;
    r.useCustomTags = useCustomTags;
    r.customTags = customTags;
    r.onHip = onHip;
    r.showShadow = showShadow;
    r.loop = loop;
    r.killRootMotionY = killRootMotionY;
    r.rootMotionScale = rootMotionScale;
    return RecordText(r);
}

// Restores the fields only and plays nothing; the animation starts when EnterState runs. Text that
// is empty or cannot be read leaves the state as it was.
void AI_State_Anim::RestoreFromSave(const std::string& savedData) {
    engine::Log::Info("State anim recover: " + AnimPairText(onStart));
    AnimSaveParams r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Anim")) return;
    animationName = r.animationName;
    // A pair that cannot be recovered becomes an empty one, which AnimRun ignores, so the
    // animation can still play without that action.
    onStart = GuidTouple::RecoverTouple(&r.onStart).value_or(ActionAndCaller());
    onEnd = GuidTouple::RecoverTouple(&r.onEnd).value_or(ActionAndCaller());
    onFirstLoop = GuidTouple::RecoverTouple(&r.onFirstLoop).value_or(ActionAndCaller());
    enemyAnim = r.enemyAnim.IsNull() ? nullptr : Resolve<Animations>(r.enemyAnim);
    returnToLastAfterTime = r.returnToLastAfterTime;
    blockForHowLong = r.blockForHowLong;
    useCustomTags = r.useCustomTags;
    customTags = r.customTags;
    onHip = r.onHip;
    showShadow = r.showShadow;
    loop = r.loop;
    killRootMotionY = r.killRootMotionY;
    rootMotionScale = r.rootMotionScale;
    // The record does not carry this flag, so a restored state runs its onEnd even when it is
    // interrupted.
    skipOnInterrupt = false;
}

// ---- AI_CutsceneState ----

namespace {
// Entry and exit share this one list, so what goes off comes back on. The vertical movement is
// looked up on the motor, so an enemy without a motor has only its controller switched.
void CutsceneSwitch(EnemyController& enemy, bool on) {
    if (CharacterMotor* motor = enemy.motor.get()) {
        motor->SetEnabled(on);
        if (auto* vertical = motor->GetComponent<VerticalMovement>()) vertical->SetEnabled(on);
    }
    enemy.SetEnabled(on);
}
}  // namespace

StatePtr<EnemyController> AI_CutsceneState::EnterState(EnemyController& enemy) {
    CutsceneSwitch(enemy, false);
    if (Animations* layer = enemy.animator.get()) layer->StopAllAnimations(false);
    return nullptr;
}

// Everything is enabled here, whatever was on or off before the cutscene.
StatePtr<EnemyController> AI_CutsceneState::ExitState(EnemyController& enemy) {
    CutsceneSwitch(enemy, true);
    return nullptr;
}

// ---- AI_State_Falling, AI_State_Death ----

StatePtr<EnemyController> AI_State_Falling::EnterState(EnemyController& enemy) {
    // The second argument is the loop flag, so the fall plays once, and nothing here chooses a
    // state to follow it.
    PlayEnemyAnimation(enemy, EnemyAnimationRequest(FindEnemyAnimation(enemy, "fall"), false, false));
    return nullptr;
}

// Entry only stops the motor. Removal waits for the first step, so the enemy is not removed while
// the machine is still switching into this state.
StatePtr<EnemyController> AI_State_Death::EnterState(EnemyController& enemy) {
    if (CharacterMotor* motor = enemy.motor.get()) motor->Zero_Speed();
    return nullptr;
}

// No next state is returned, so KillMe is called again on each further step the enemy spends here.
StatePtr<EnemyController> AI_State_Death::ExecuteState(EnemyController& enemy) {
    enemy.KillMe();
    return nullptr;
}

// ---- AI_State_Circle_Around ----

StatePtr<EnemyController> AI_State_Circle_Around::ExecuteState(EnemyController& enemy) {
    engine::GameObject* point = pointToCircleAround.get();
    if (!point) return nullptr;
    engine::Transform* t = enemy.transform();
    // RotateAround turns the enemy as well as moving it. Putting the old rotation back keeps its
    // orientation while only the position travels round the point.
    const engine::Quaternion kept = t->rotation();
    // The angle scales with the frame time: at 0.02 seconds a step is 2 degrees, and a full circle
    // takes 3.6 seconds.
    t->RotateAround(point->transform()->position(), {0, 0, 1}, kDegreesPerSecond * engine::Time::deltaTime());
    t->SetRotation(kept);
    return nullptr;
}

// A missing point is written as the empty id, which the restore reads back as no point. The id
// belongs to the point's transform, so the restore resolves a transform and takes its object.
std::string AI_State_Circle_Around::ProcessSave() {
    engine::GameObject* point = pointToCircleAround.get();
    std::string out;
    RecordTextWriter::Value(out, point ? IdOf(point->transform()) : StringTouple::Empty);
    return out;
}

// Unreadable text keeps the present point, while a null id or one that resolves to nothing clears
// it, after which ExecuteState leaves the enemy where it is.
void AI_State_Circle_Around::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    auto j = engine::ParseJson(savedData, "save of AI_State_Circle_Around");
    if (!j) return;
    StringTouple id;
    // Text can be valid JSON and still not have the shape of an id; from_json then throws, and the
    // catch turns that into a logged error.
    try {
        from_json(*j, id);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("save of AI_State_Circle_Around: ") + e.what());
        return;
    }
    auto* t = id.IsNull() ? nullptr : Resolve<engine::Transform>(id);
    pointToCircleAround = t ? t->gameObject() : nullptr;
}

}  // namespace tavlin
