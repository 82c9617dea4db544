/*
 * Plays one scripted animation on the disguise and turns its progress into the actions the state
 * carries. EnterState stops the motor, builds a request whose callbacks are guarded by a weak
 * pointer, fires the start action and hands the request over. From then on the callbacks drive it:
 * a loop fires the first-loop action, and the finish goes to Ended, which settles the end action
 * and the return to the earlier animation. Saving and restoring share one record struct, with
 * object references turned into ids and resolved again.
 */
#include "game/character_states/disguise_state_play_anim.h"

#include <memory>

#include "engine/core/log.h"
#include "game/camera/scenery/shadow_component.h"
#include "game/character_states/disguise_costume.h"
#include "game/characters/animations.h"
#include "game/characters/animations_container.h"
#include "game/characters/disguise_controller.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// SaveFields lists the keys for both writing and reading. A new field also has to be copied in
// ProcessSave and RestoreFromSave, or it stays at its default.
struct DisguisePlayAnimSaveData {
    std::string animationName;
    GuidTouple onStart, onEnd, onFirstLoop;
    bool returnToLastAfterTime = false;
    float blockForHowLong = 0;
    std::string lastAnimationName;
    bool useCustomTags = false;
    std::vector<std::string> customTags;
    bool onHip = false, showShadow = false, loop = false, skipOnInterrupt = false, killRootMotionY = false;
    engine::Vector2 rootMotionScale{1, 1};
    StringTouple enemyAnim = StringTouple::Empty;
    template <class V> void SaveFields(V& v) {
        v("animationName", animationName);
        v("onStart", onStart);
        v("onEnd", onEnd);
        v("onFirstLoop", onFirstLoop);
        v("returnToLastAfterTime", returnToLastAfterTime);
        v("blockForHowLong", blockForHowLong);
        v("lastAnimationName", lastAnimationName);
        v("useCustomTags", useCustomTags);
        v("customTags", customTags);
        v("onHip", onHip);
        v("showShadow", showShadow);
        v("loop", loop);
        v("skipOnInterrupt", skipOnInterrupt);
        v("killRootMotionY", killRootMotionY);
        v("rootMotionScale", rootMotionScale);
        v("enemyAnim", enemyAnim);
    }
};

// A pair without an action means "nothing to do"; the caller is passed on as it is, even when
// null.
void DisguisePlayAnimFire(const ActionAndCaller& pair) {
    if (GameplayAction* action = pair.t1.get()) action->Action(pair.t2.get());
}

}  // namespace

DisguiseStatePtr Disguise_State_PlayAnim::EnterState(DisguiseController& owner) {
    DisguiseMotorStop(owner);
    o = &owner;
    Animations* costume = owner.animator.get();
    // Read before SetAnimation below: if the layer is the costume's own animator, a later read
    // would give this state's own request. It stays null when there is no animator.
    lastAnimation = costume ? costume->currentParameters : nullptr;
    // The animation may play on a child's Animations instead of the costume's animator; the
    // owner's own component is only the fallback.
    Animations* layer = owner.GetComponentInChildren<Animations>(true);
    if (!layer) layer = owner.GetComponent<Animations>();
    enemyAnim = layer;

    AnimationRequest request = DisguiseRequest(loop, true);
    request->endOnHip = onHip;
    request->skipOnInterrupt = skipOnInterrupt;
    request->killRootMotionY = killRootMotionY;
    request->scaleMovement = rootMotionScale;
    // The callbacks hold a raw this, so they test this weak pointer first. Capturing alive_ itself
    // would keep the counter up and the test would always pass.
    std::weak_ptr<int> alive = alive_;
    request->onFinish.push_back(std::make_shared<AnimationCallback>([this, alive] {
        if (alive.lock()) Ended();
    }));
    request->onLoop.push_back(std::make_shared<AnimationCallback>([this, alive] {
        if (alive.lock()) DisguisePlayAnimFire(onFirstLoop);
    }));
    AnimRecord record;
    if (const AnimationsContainer* container = layer ? layer->container.get() : nullptr) {
        // With custom tags the name is not used for the search.
        if (useCustomTags) {
            std::vector<TagRef> tags(customTags.begin(), customTags.end());
            record = container->FindByTags(tags);
        } else {
            record = container->FindByName(animationName);
        }
    }
    // Also reached without a layer or container. The state is entered all the same, with a null
    // record in the request.
    if (!record) engine::Log::Warning("Cannot find the animation: " + animationName);
    request->data(record);
    // Fires before the animation is set, and even when no record or layer was found.
    DisguisePlayAnimFire(onStart);
    if (layer) layer->SetAnimation(request);
    return nullptr;
}

// Runs when the request finishes. If the machine has moved on and skipOnInterrupt is set, neither
// the end action nor the return happens; with skipOnInterrupt off, an interrupted animation still
// fires onEnd. A destroyed owner counts as moved on.
void Disguise_State_PlayAnim::Ended() {
    DisguiseController* owner = o.get();
    const bool current = owner && owner->stateMachine.currentMachineState().get() == this;
    if (!current && skipOnInterrupt) return;
    DisguisePlayAnimFire(onEnd);
    if (returnToLastAfterTime && owner && owner->animator && lastAnimation) owner->animator->SetAnimation(lastAnimation);
}

DisguiseStatePtr Disguise_State_PlayAnim::ExitState(DisguiseController& owner) {
    // The action that started the animation hid the shadow.
    if (showShadow) return nullptr;
    if (auto* shadow = owner.GetComponentInChildren<ShadowComponent>(true)) shadow->gameObject()->SetActive(true);
    return nullptr;
}

std::string Disguise_State_PlayAnim::ProcessSave() {
    DisguisePlayAnimSaveData r;
    r.animationName = animationName;
    r.onStart = GuidTouple::ProcessRefTouple(&onStart);
    r.onEnd = GuidTouple::ProcessRefTouple(&onEnd);
    r.onFirstLoop = GuidTouple::ProcessRefTouple(&onFirstLoop);
    r.returnToLastAfterTime = returnToLastAfterTime;
    r.blockForHowLong = blockForHowLong;
    // Only the name is kept, and only when a return was asked for; a request without a record
    // leaves it empty.
    if (returnToLastAfterTime && lastAnimation && lastAnimation->data())
        r.lastAnimationName = lastAnimation->data()->animationName;
    r.useCustomTags = useCustomTags;
    r.customTags = customTags;
    r.onHip = onHip;
    r.showShadow = showShadow;
    r.loop = loop;
    r.skipOnInterrupt = skipOnInterrupt;
    r.killRootMotionY = killRootMotionY;
    r.rootMotionScale = rootMotionScale;
    r.enemyAnim = IdOf(enemyAnim.get());
    return RecordText(r);
}

// Unreadable text leaves the state as it was. Only fields are set here; the animation starts when
// EnterState runs.
void Disguise_State_PlayAnim::RestoreFromSave(const std::string& savedData) {
    DisguisePlayAnimSaveData r;
    if (!ReadRecordText(savedData, r, "save of Disguise_State_PlayAnim")) return;
    animationName = r.animationName;
    // A pair that cannot be recovered becomes an empty one, which DisguisePlayAnimFire passes
    // over.
    onStart = GuidTouple::RecoverTouple(&r.onStart).value_or(ActionAndCaller());
    onEnd = GuidTouple::RecoverTouple(&r.onEnd).value_or(ActionAndCaller());
    onFirstLoop = GuidTouple::RecoverTouple(&r.onFirstLoop).value_or(ActionAndCaller());
    returnToLastAfterTime = r.returnToLastAfterTime;
    blockForHowLong = r.blockForHowLong;
    useCustomTags = r.useCustomTags;
    customTags = r.customTags;
    onHip = r.onHip;
    showShadow = r.showShadow;
    loop = r.loop;
    skipOnInterrupt = false;  // a replayed animation reports its end whatever happens
    killRootMotionY = r.killRootMotionY;
    rootMotionScale = r.rootMotionScale;
    // Holds only until EnterState, which looks the layer up afresh.
    enemyAnim = r.enemyAnim.IsNull() ? nullptr : Resolve<Animations>(r.enemyAnim);
}

}  // namespace tavlin
