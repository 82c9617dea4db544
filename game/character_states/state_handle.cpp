/*
 * Turns the stick into pushes and pulls of a prop, with the child's animation alongside.
 * EnterState looks up the idle, push and pull records for both; each frame ExecuteState offers the
 * four directions to TakeDirection and falls back to idle when none is taken. The prop's current
 * record serves as the memory of what is going on, so no separate flag tells a running move from a
 * new one.
 */
#include "game/character_states/state_handle.h"

#include <memory>
#include <utility>

#include "game/actions/button_actions.h"
#include "game/character_states/operate_steps.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/prop_animation.h"
#include "game/input/game_input_event.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

State_Handle::State_Handle(GA_Handle* ga) : ga(ga) {
    aParams = std::make_shared<AnimationParams>();
    handleParams = std::make_shared<AnimationParams>();
}

// Keeping the earlier state here makes the leave key go through ReturnChild with it, instead of
// the action's own SwitchToControlOnAnimEnd.
State_Handle::State_Handle(GA_Handle* ga, ChildStatePtr lastState, bool isControlled) : State_Handle(ga) {
    lastState_ = std::move(lastState);
    isControlled_ = isControlled;
    useOwnReturn_ = true;
}

ChildStatePtr State_Handle::EnterState(CharacterControler& o) {
    GA_Handle* a = ga.get();
    if (!a) return nullptr;
    AnimationsContainer* container = a->handleContainer.get();
    idleAnim = FindContainerTags(container, a->idleHandleTags);
    pushData = FindContainerTags(container, a->pushHandleTags);
    pullData = FindContainerTags(container, a->pullHandleTags);
    idleAnimOwner = FindTaggedList(o, a->idleHandleTags);
    pushDataOwner = FindTaggedList(o, a->pushHandleTags);
    pullDataOwner = FindTaggedList(o, a->pullHandleTags);
    // Read on entry, because ExitState needs to know whether the child was in a pair before the
    // use.
    pair = a->goBackToPair && o.myState.inPair();
    return nullptr;
}

bool State_Handle::TakeDirection(CharacterControler& o, bool stickHeld, bool pullGroup, GameplayAction* action) {
    GA_Handle* a = ga.get();
    Animations* prop = a->handle.get();
    const AnimRecord& mine = pullGroup ? pullData : pushData;
    const AnimRecord& opposite = pullGroup ? pushData : pullData;
    if (!stickHeld || !opposite || !action) return false;
    const AnimRecord current = prop && prop->currentParameters ? prop->currentParameters->data() : nullptr;
    // A reversal passes through idle first.
    if (current && current == opposite) return false;
    // Runs ahead of the early return below, so a held direction repeats its action on each frame.
    if (a->performActionEachUpdate) action->Action(o.gameObject());
    // A running move is not restarted. Push is shared by left and down, so going from left
    // straight to down keeps the push and does not fire a once-only down action.
    if (current && current != idleAnim) return true;
    PlayPropRecord(prop, mine);
    if (o.animator) {
        if (const AnimRecord& own = pullGroup ? pullDataOwner : pushDataOwner) o.animator->SetAnimation(own, false, true);
    }
    if (!a->performActionEachUpdate) action->Action(o.gameObject());
    return true;
}

ChildStatePtr State_Handle::ExecuteState(CharacterControler& o) {
    GA_Handle* a = ga.get();
    if (!a) return nullptr;
    const GameInputEvent& input = GameInputEvent::current();
    if (a->canQuit && operate::LeaveKeyDown(input)) {
        operate::PlayOnChild(o, {"Idle", "Main", "Alone"}, false);
        if (useOwnReturn_) a->ReturnChild(&o, lastState_, isControlled_);
        else a->SwitchToControlOnAnimEnd();
        // The direction checks still run in this frame, for whatever state the child is in now.
    }
    const engine::Vector2 stick = input.leftStick();
    // The first direction taken ends the chain, so from idle a stick at (-0.8, 0.9) pushes by left
    // if that has an action. During a pull the same stick has left refused as a reversal, and up
    // carries the pull on.
    const bool taken = TakeDirection(o, stick.x < -kStick, false, a->actionOnLeft.get()) ||
                       TakeDirection(o, stick.x > kStick, true, a->actionOnRight.get()) ||
                       TakeDirection(o, stick.y < -kStick, false, a->actionOnDown.get()) ||
                       TakeDirection(o, stick.y > kStick, true, a->actionOnUp.get());
    if (!taken) {
        if (o.animator && idleAnimOwner) o.animator->SetAnimation(idleAnimOwner, true, true);
        PlayPropRecord(a->handle.get(), idleAnim, true);
    }
    return nullptr;
}

ChildStatePtr State_Handle::ExitState(CharacterControler& o) {
    GA_Handle* a = ga.get();
    if (a && a->actionOnExit) a->actionOnExit->Action(o.gameObject());
    if (pair) o.Pair(true, false);
    return nullptr;
}

}  // namespace tavlin
