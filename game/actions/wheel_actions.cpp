/*
 * Sends a child to a wheel or to the mega computer and then switches its state machine to the
 * state that does the turning. For wheels, control runs from PerformedAction through the Approach
 * routine to the virtual StartTurningWheel, which the locomotive wheel overrides with refusals of
 * its own. The owner field carries the child across that wait. The mega computer needs no routine,
 * because it gives the turning state to the walking state as its follow-up.
 */
#include "game/actions/wheel_actions.h"

#include <memory>

#include "game/character_states/operate_steps.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_mega_computer_turn.h"
#include "game/character_states/state_turn_wheel.h"
#include "game/characters/character_controler.h"
#include "game/minigames/locomotive.h"
#include "game/scripting/button_messenger.h"

namespace tavlin {

// Compares the wheel transforms rather than the actions, so two actions that share one wheel also
// exclude each other.
bool GA_Turn_Wheel::OtherOnThisWheel(const CharacterControler& child) const {
    CharacterControler* other = child.getOtherCharacter();
    auto* turning = other ? dynamic_cast<State_TurnWheel*>(other->currentState().get()) : nullptr;
    return turning && turning->ga && turning->ga->wheel.get() == wheel.get();
}

void GA_Turn_Wheel::PerformedAction() {
    // Cleared ahead of the early returns, so a refused use holds the chain too.
    useNext = false;
    CharacterControler* child = operate::ChildOf(*this);
    if (!child || !child->stateMachine) return;
    owner = child;
    if (OtherOnThisWheel(*child)) return;
    // Taken before the approach starts, so it holds the state in which the child used the wheel.
    lastState = child->currentState();
    StartRoutine(Approach(child, objectUsing));
}

engine::Routine GA_Turn_Wheel::Approach(engine::Ref<CharacterControler> child, engine::Ref<engine::GameObject> caller) {
    // Control is remembered here and put back after the walk, whatever the walk did to it. The
    // child is fetched again from its reference then, since it may be gone by that time.
    const bool controlled = child ? child->myState.isControlled : false;
    co_await operate::WaitWalkArrive(child, kApproachWait, transform()->position() + position, turnedRight, beforeTimer,
                                     caller);
    CharacterControler* c = child.get();
    if (!c) co_return;
    c->myState.isControlled = controlled;
    StartTurningWheel();
}

void GA_Turn_Wheel::StartTurningWheel() {
    if (CharacterControler* c = owner.get(); c && c->stateMachine)
        c->stateMachine->SwitchState(std::make_shared<State_TurnWheel>(this));
}

void GA_Locomotive_Turn_Wheel::Awake() {
    if (Locomotive* l = locomotive.get()) {
        // Kept apart from the public locomotive field, so OnDestroy unsubscribes from the very
        // object that issued the token, even if the field has changed since.
        subscribed_ = l;
        token_ = l->solved.Subscribe([this] { Locomotive_solved(); });
        hasToken_ = true;
    }
}

void GA_Locomotive_Turn_Wheel::OnDestroy() {
    // The locomotive may outlive this wheel: it must not call a destroyed one.
    if (Locomotive* l = subscribed_.get(); l && hasToken_) l->solved.Unsubscribe(token_);
    hasToken_ = false;
    GA_Turn_Wheel::OnDestroy();
}

void GA_Locomotive_Turn_Wheel::Locomotive_solved() {
    if (auto* messenger = GetComponent<ButtonMessenger>()) messenger->SetEnabled(false);
}

// These checks run after the walk, so they also catch a wheel taken or a puzzle won in the
// meantime. A refused child gets no new state here.
void GA_Locomotive_Turn_Wheel::StartTurningWheel() {
    CharacterControler* c = owner.get();
    if (!c || !c->stateMachine) return;
    CharacterControler* other = c->getOtherCharacter();
    auto* turning = other ? dynamic_cast<State_Turn_Wheel_Locomotive*>(other->currentState().get()) : nullptr;
    if (turning && turning->ga.get() == this) return;
    if (Locomotive* l = locomotive.get(); l && l->isWon()) return;
    c->stateMachine->SwitchState(std::make_shared<State_Turn_Wheel_Locomotive>(this));
}

void GA_MegaComputer_Turn::PerformedAction() {
    CharacterControler* child = operate::ChildOf(*this);
    // A child already turning is left alone, so a repeated use does not send it walking again.
    if (!child || !child->stateMachine || child->IsInState<State_MegaComputer_Turn>()) return;
    child->stateMachine->SwitchState(std::make_shared<State_GoToPoint>(
        kWalkSpeed, transform()->position() + characterPosition,
        std::make_shared<State_MegaComputer_Turn>(computer.get(), isLeftRight)));
}

}  // namespace tavlin
