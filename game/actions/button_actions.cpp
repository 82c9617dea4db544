/*
 * Walks a child to a button or a handle, plays the operation there and gives the child its former
 * state and control back. Each use saves the child's state and isControlled flag and hands copies
 * to its routine, so a later use that overwrites the members does not alter what an earlier one
 * restores. A button finishes through an animation callback, a handle through the state it
 * switches the child into. The paths here that complete a use call operate::ReArm on the action.
 */
#include "game/actions/button_actions.h"

#include <functional>
#include <memory>
#include <utility>

#include "game/character_states/operate_steps.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_handle.h"
#include "game/character_states/state_handle_once.h"
#include "game/character_states/state_wait_in_button.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/prop_animation.h"

namespace tavlin {

namespace {

// A use: the chain held, the acting child's state and flag noted as the latest use's; none
// without a child.
template <class A>
CharacterControler* ButtonActionsTakeUse(A& action) {
    CharacterControler* child = operate::ChildOf(action);
    if (!child || !child->stateMachine) return nullptr;
    // Set only once a child with a state machine is known, so a use without one does not hold the
    // chain.
    action.useNext = false;
    action.owner = child;
    action.lastState = child->currentState();
    action.isControlled = child->myState.isControlled;
    return child;
}

}  // namespace

void GA_Button::PerformedAction() {
    if (CharacterControler* child = ButtonActionsTakeUse(*this))
        StartRoutine(Press(child, lastState, isControlled, objectUsing));
}

engine::Routine GA_Button::Press(engine::Ref<CharacterControler> child, ChildStatePtr last, bool controlled,
                                 engine::Ref<engine::GameObject> caller) {
    co_await operate::WalkThere(child, transform()->position() + position, turnedRight);
    CharacterControler* c = child.get();
    if (!c) co_return;
    if (actionBeforeTimer) actionBeforeTimer->Action(caller.get());
    operate::Hold(*c);
    if (Animations* prop = buttonSkeleton.get()) {
        // Saved before the press replaces it, so that the callback can put the prop back to what
        // it was playing. A prop without a "press" record is left untouched.
        AnimationRequest before = prop->currentParameters;
        if (AnimRecord press = FindPropTags(prop, std::vector<std::string>{"press"})) {
            auto r = std::make_shared<AnimationParams>(press);
            r->changed = true;
            engine::Ref<Animations> propRef = prop;
            r->onFinish.push_back(std::make_shared<AnimationCallback>([propRef, before] {
                if (propRef && before) propRef->SetAnimation(before);
            }));
            prop->SetAnimation(r);
        }
    }
    auto press = std::make_shared<AnimationParams>(FindTaggedList(*c, pushButtonTags));
    // In this mode the saved flag is restored and the button re-armed at once, without waiting for
    // the animation; the child goes into State_Wait_In_Button instead of its last state.
    if (dontStopPushing) {
        c->myState.isControlled = controlled;
        operate::ReArm(*this);
        c->stateMachine->SwitchState(std::make_shared<State_Wait_In_Button>(onStopPushing.get(), animationOnStop));
        if (press->data() && c->animator) c->animator->SetAnimation(press);
        co_return;
    }
    engine::Ref<GA_Button> self = this;
    // A named function type: a lambda's own type in the routine's frame has no linkage.
    std::function<void()> done = [self, child, last, controlled] {
        CharacterControler* ch = child.get();
        GA_Button* b = self.get();
        if (!b) return;
        // Without returnLastState the child keeps its current state and flag. Re-arming below
        // depends only on the button, so it happens even if the child has gone.
        if (b->returnLastState && ch && ch->stateMachine && last) {
            ch->stateMachine->SwitchState(last);
            ch->myState.isControlled = controlled;
        }
        operate::ReArm(*b);
    };
    if (!press->data() || !c->animator) {
        done();  // nothing would call back
        co_return;
    }
    // The callback is added before the request is handed to the animator, so it is in place
    // whenever the animation finishes.
    press->onFinish.push_back(std::make_shared<AnimationCallback>(done));
    c->animator->SetAnimation(press);
}

void GA_Handle::PerformedAction() {
    if (CharacterControler* child = ButtonActionsTakeUse(*this))
        StartRoutine(Approach(child, lastState, isControlled, objectUsing));
}

engine::Routine GA_Handle::Approach(engine::Ref<CharacterControler> child, ChildStatePtr last, bool controlled,
                                    engine::Ref<engine::GameObject> caller) {
    // The handle gets its idle record before the child sets off, not on arrival.
    PlayPropRecord(handle.get(), FindContainerTags(handleContainer.get(), idleHandleTags), true);
    co_await operate::WaitWalkArrive(child, kApproachWait, transform()->position() + position, turnedRight, beforeTimer,
                                     caller);
    CharacterControler* c = child.get();
    if (!c) co_return;
    if (continious) {
        c->stateMachine->SwitchState(std::make_shared<State_Handle>(this, std::move(last), controlled));
        co_return;
    }
    auto once = std::make_shared<State_Handle_Once>(idleHandleTags, pushHandleTags, pullHandleTags, pull, handle.get(),
                                                    handleContainer.get(), stay, c, std::move(last), this);
    // The constructor does not receive the flag, so it is set before SwitchState enters the state.
    once->isControlled = controlled;
    c->stateMachine->SwitchState(once);
}

// The flag is restored before the switch, so the state being entered already sees it. Re-arming
// needs no child and happens even when child is null.
void GA_Handle::ReturnChild(CharacterControler* child, const ChildStatePtr& last, bool controlled) {
    if (child) child->myState.isControlled = controlled;
    operate::ReArm(*this);
    if (child && child->stateMachine && last) child->stateMachine->SwitchState(last);
}

// Uses the members written by ButtonActionsTakeUse, so it returns the child of the latest use.
void GA_Handle::SwitchToControlOnAnimEnd() { ReturnChild(owner.get(), lastState, isControlled); }

}  // namespace tavlin
