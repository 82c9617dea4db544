/*
 * Turns one use of the action into an animation request shaped by what the target object carries.
 * PerformedAction first settles the target, its shadow and the animation name, then looks for a
 * child, an enemy and a disguise in that order and hands the one it finds a new state holding the
 * name, the callbacks and the root motion settings. Objects of no such kind, and uses that must
 * not change state, fall through to PlayOnLayer, which fills an AnimationParams for the object's
 * Animations component instead. An enemy or a disguise whose present state cannot be left ignores
 * the request.
 */
#include "game/actions/ga_play_anim.h"

#include <memory>

#include "engine/core/log.h"
#include "game/camera/scenery/shadow_component.h"
#include "game/character_states/disguise_state_play_anim.h"
#include "game/character_states/state_play_anim.h"
#include "game/characters/animations.h"
#include "game/characters/animations_container.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/disguise_controller.h"
#include "game/enemies/ai_state_arrest.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_states.h"

namespace tavlin {
namespace {

void PlayAnimTurn(CharacterMotor* motor, bool turnedRight) {
    // Flips only on a mismatch: facing right with turnedRight false flips, facing right with
    // turnedRight true leaves the motor alone.
    if (motor && motor->isGoingRight() != turnedRight) motor->Flip();
}

}  // namespace

void GA_Play_Anim::PerformedAction() {
    // The triggering object replaces the authored target in the field itself; with no triggering
    // object the target becomes empty and the use ends below.
    if (usePlayerThatTriggered) target = objectUsing.get();
    engine::GameObject* object = target.get();
    if (!object) return;
    if (auto* shadow = object->GetComponentInChildren<ShadowComponent>()) shadow->gameObject()->SetActive(showShadow);
    if (useTags) {
        auto* anims = object->GetComponentInChildren<Animations>(true);
        AnimationsContainer* container = anims ? anims->container.get() : nullptr;
        if (container) {
            std::vector<TagRef> tags(tagsForAnim.begin(), tagsForAnim.end());
            // A match overwrites animationName for this and later uses; without a container or a
            // match, the name already there is played.
            if (AnimRecord found = container->FindByTags(std::span<const TagRef>(tags))) animationName = found->animationName;
        }
    }
    engine::GameObject* caller = objectUsing.get();
    ActionAndCaller start(onStart, caller), end(onEnd, caller), firstLoop(afterFistLoop, caller);

    if (auto* child = object->GetComponent<CharacterControler>(); child && !justPlayAnimWithoutChangingState) {
        if (forceTurn) PlayAnimTurn(child->movement.get(), turnedRight);
        auto state = std::make_shared<State_Play_Anim>(animationName, start, end, loop, setHip, returnToLastAfterTime,
                                                       disableMovement, showShadow);
        state->dontCallFinishOnInterrupt = skipFinishOnInterrupt;
        // The child state takes the first-loop action and its caller as separate fields, where the
        // enemy and disguise states receive both as the firstLoop pair.
        state->afterFirstLoop = afterFistLoop;
        state->objectUsing = caller;
        state->followHip = cameraFollowHip;
        state->killRootMotionY = killRootMotionY;
        state->rootMotionScale = rootMotionScale;
        if (child->stateMachine) child->stateMachine->SwitchState(std::move(state));
        return;
    }
    if (auto* enemy = object->GetComponent<EnemyController>()) {
        const auto* present = enemy->stateMachine ? enemy->stateMachine->currentMachineState().get() : nullptr;
        // Stands ahead of the justPlayAnimWithoutChangingState test, so an arresting enemy, or one
        // in a state that cannot be left, gets no animation on its layer either.
        if (present && (!present->canChangeFrom || dynamic_cast<const AI_State_Arrest*>(present))) return;
        if (!justPlayAnimWithoutChangingState) {
            if (forceTurn && enemy->motor && enemy->motor->isGoingRight() != turnedRight) enemy->Flip();
            enemy->StopTimeOutCountDown();
            auto state = std::make_shared<AI_State_Anim>(animationName, start, end, firstLoop, loop, setHip, showShadow);
            state->rootMotionScale = rootMotionScale;
            state->killRootMotionY = killRootMotionY;
            state->skipOnInterrupt = skipFinishOnInterrupt;
            if (enemy->stateMachine) enemy->stateMachine->SwitchState(std::move(state));
            return;
        }
    } else if (auto* disguise = object->GetComponent<DisguiseController>()) {
        const auto* present = disguise->stateMachine.currentMachineState().get();
        // As for enemies, this also blocks the layer path; here canChangeFrom alone decides.
        if (present && !present->canChangeFrom) return;
        if (!justPlayAnimWithoutChangingState) {
            if (forceTurn) PlayAnimTurn(object->GetComponent<CharacterMotor>(), turnedRight);
            auto state = std::make_shared<Disguise_State_PlayAnim>(animationName, start, end, firstLoop, loop, setHip,
                                                                    showShadow);
            state->rootMotionScale = rootMotionScale;
            state->killRootMotionY = killRootMotionY;
            state->skipOnInterrupt = skipFinishOnInterrupt;
            disguise->stateMachine.SwitchState(std::move(state));
            return;
        }
    }
    PlayOnLayer(*object);
}

void GA_Play_Anim::PlayOnLayer(engine::GameObject& object) {
    auto* anims = object.GetComponentInChildren<Animations>();
    if (!anims) return;
    if (anims->gameObject()->name() == "DEBUGED")
        engine::Log::Error("Entering play anim for " + animationName + " got from GA: " + name());
    AnimationsContainer* container = anims->container.get();
    if (!container) container = anims->GetComponent<AnimationsContainer>();
    // Without a container the request still goes out, built on an empty AnimRecord.
    auto request = std::make_shared<AnimationParams>(container ? container->FindByName(animationName) : AnimRecord{});
    request->force = true;
    request->loop = loop;
    request->endOnHip = setHip;
    request->skipOnInterrupt = skipFinishOnInterrupt;
    request->killRootMotionY = killRootMotionY;
    request->scaleMovement = rootMotionScale;
    // The callbacks capture these copies instead of the action itself, so they need neither it nor
    // its later field values; each Ref is tested again when its callback fires.
    engine::Ref<GameplayAction> startAction = onStart, endAction = onEnd, loopAction = afterFistLoop;
    engine::Ref<engine::GameObject> caller = objectUsing;
    engine::Ref<engine::GameObject> owner = &object;
    // One-time callbacks: each fires at most once, however often the animation loops or restarts.
    request->onStart.push_back(std::make_shared<AnimationCallback>([startAction, caller] {
        if (GameplayAction* a = startAction.get()) a->Action(caller.get());
    }));
    request->onLoop.push_back(std::make_shared<AnimationCallback>([loopAction, caller] {
        if (GameplayAction* a = loopAction.get()) a->Action(caller.get());
    }));
    request->onFinish.push_back(std::make_shared<AnimationCallback>([endAction, caller, owner] {
        if (GameplayAction* a = endAction.get()) a->Action(caller.get());
        // Switches the shadow back on whatever showShadow was, undoing the hiding done at the
        // start of the use.
        if (engine::GameObject* o = owner.get())
            if (auto* shadow = o->GetComponentInChildren<ShadowComponent>(true)) shadow->gameObject()->SetActive(true);
    }));
    anims->SetAnimation(request);
}

}  // namespace tavlin
