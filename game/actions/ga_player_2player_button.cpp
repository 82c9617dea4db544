/*
 * Pairs two buttons through the child states: a use either parks its child in State_WaitForButton
 * or, when the other child already waits at otherButton, runs Complete. Complete walks the child
 * into place, frees both buttons, plays both push animations and starts two timers side by side.
 * PressTimer re-arms the chain and ReleaseTimer gives the children back their states, so with the
 * default delays these come 0.5 and 1 second after the press.
 */
#include "game/actions/ga_player_2player_button.h"

#include <memory>

#include "game/character_states/operate_steps.h"
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_for_button.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

void GA_Player_2Player_Button::PerformedAction() {
    // Busy: its chain is still held from the use of the child that holds it.
    if (usingchar) {
        useNext = false;
        return;
    }
    CharacterControler* child = operate::ChildOf(*this);
    if (!child || !child->stateMachine) return;
    owner = child;
    usingchar = child;
    CharacterControler* other = child->getOtherCharacter();
    if (child->myState.roleInPair == CharacterState::Role::Lead) {
        child->myState.roleInPair = CharacterState::Role::Alone;
        if (other) other->myState.roleInPair = CharacterState::Role::Alone;
    }
    useNext = false;
    if (child->movement) child->movement->Zero_Speed();
    // Must be read before any state switch, since the release returns the child to exactly this
    // state and control flag.
    lastState = child->currentState();
    isControlled = child->myState.isControlled;
    auto* waiting = other ? dynamic_cast<State_WaitForButton*>(other->currentState().get()) : nullptr;
    // The otherButton test keeps an unset pairing from matching a waiting state whose button is
    // also empty.
    if (waiting && otherButton && waiting->myButton.get() == otherButton.get()) {
        StartRoutine(Complete(child, other, lastState, isControlled, objectUsing));
        return;
    }
    if (onStanding) onStanding->Action(objectUsing.get());
    child->stateMachine->SwitchState(std::make_shared<State_WaitForButton>(this, otherButton.get(), standingTags, loop));
}

engine::Routine GA_Player_2Player_Button::Complete(engine::Ref<CharacterControler> child,
                                                   engine::Ref<CharacterControler> partner, ChildStatePtr last,
                                                   bool controlled, engine::Ref<engine::GameObject> caller) {
    co_await operate::WalkThere(child, StandingPoint(), turnedRight);
    // The walk spans frames, so the child may have gone by now and must be checked before it is
    // dereferenced below.
    if (!child) co_return;
    StartRoutine(PressTimer());
    usingchar = nullptr;
    GA_Player_2Player_Button* paired = otherButton.get();
    if (paired) paired->usingchar = nullptr;
    if (onStanding) onStanding->Action(caller.get());
    operate::Hold(*child);
    operate::PlayOnChild(*child, pushButtonTags, loop);
    if (CharacterControler* p = partner.get()) {
        // Its waiting state exits here and frees its own button.
        operate::Hold(*p);
        operate::PlayOnChild(*p, paired ? paired->pushButtonTags : pushButtonTags, loop);
    }
    // Without returnLastState nothing here releases the children, and actionOnReturn does not
    // fire.
    if (returnLastState) StartRoutine(ReleaseTimer(child, partner, std::move(last), controlled));
}

engine::Routine GA_Player_2Player_Button::PressTimer() {
    co_await operate::ReadySeconds(timeToAction);
    operate::ReArm(*this);
}

engine::Routine GA_Player_2Player_Button::ReleaseTimer(engine::Ref<CharacterControler> child,
                                                       engine::Ref<CharacterControler> partner, ChildStatePtr last,
                                                       bool controlled) {
    co_await operate::ReadySeconds(timeToReturn);
    if (CharacterControler* c = child.get(); c && c->stateMachine && last) {
        c->stateMachine->SwitchState(last);
        // Written after the switch, so the saved flag holds whatever the state change did to it.
        c->myState.isControlled = controlled;
    }
    // The partner goes to a fresh State_Wait because only the pressing child's former state was
    // kept.
    if (CharacterControler* p = partner.get(); p && p->stateMachine)
        p->stateMachine->SwitchState(std::make_shared<State_Wait>());
    usingchar = nullptr;
    if (otherButton) otherButton->usingchar = nullptr;
    if (actionOnReturn && child) actionOnReturn->Action(child->gameObject());
}

}  // namespace tavlin
