/*
 * Parks both children in waiting states and later puts them back. Take records the steered child,
 * both current states and both switching flags before it overwrites them, and the two give-backs
 * read that record, so Take has to come first. With no steered child recorded, the give-backs and
 * ReleaseButtons do nothing.
 */
#include "game/mechanisms/control_takeover.h"

#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/scripting/button_messenger.h"

namespace tavlin {

namespace {

ChildStatePtr TakeoverWait(bool seeSaw) {
    return seeSaw ? std::make_shared<State_Wait>() : std::make_shared<State_Wait>(false, false);
}

void TakeoverSwitch(CharacterControler* c, const ChildStatePtr& s) {
    if (c && c->stateMachine && s) c->stateMachine->SwitchState(s);
}

}  // namespace

void ControlTakeover::Take(bool seeSaw) {
    myChar = CharacterControler::currentlyControlling();
    CharacterControler* other = myChar ? myChar->getOtherCharacter() : nullptr;
    otherState = other ? other->currentState() : nullptr;
    oldCanChangeTo = other ? other->canChangeTo : true;
    oldCanChangeTo2 = myChar ? myChar->canChangeTo : true;
    if (myChar) myChar->canChangeTo = false;
    if (other) other->canChangeTo = false;
    // In the see-saw case a partner in State_MoveAfter is not switched, so otherState stays the
    // running state and the give-back later switches to that same object.
    if (other && !(seeSaw && dynamic_cast<State_MoveAfter*>(otherState.get()))) TakeoverSwitch(other, TakeoverWait(seeSaw));
    // Read before the switch below; afterwards the wait itself would be stored as the state to
    // return to.
    myState = myChar ? myChar->currentState() : nullptr;
    TakeoverSwitch(myChar, TakeoverWait(seeSaw));
}

void ControlTakeover::GiveBack() {
    if (!myChar) return;
    CharacterControler* other = myChar->getOtherCharacter();
    if (other) other->canChangeTo = oldCanChangeTo;
    // Set to true whatever Take found, whereas GiveBackSeeSaw restores oldCanChangeTo2.
    myChar->canChangeTo = true;
    myChar->myState.isControlled = true;
    TakeoverSwitch(other, otherState);
    TakeoverSwitch(myChar, myState);
}

void ControlTakeover::ReleaseButtons() {
    if (!myChar || !myChar->myState.isNearButton) return;
    for (const auto& b : myChar->nearbyObjects.currentButton)
        if (ButtonMessenger* m = b.get()) m->UnPressButton(myChar->gameObject());
}

void ControlTakeover::GiveBackSeeSaw() {
    if (!myChar) return;
    CharacterControler* other = myChar->getOtherCharacter();
    if (other) other->canChangeTo = oldCanChangeTo;
    myChar->canChangeTo = oldCanChangeTo2;
    TakeoverSwitch(other, otherState);
    TakeoverSwitch(myChar, myState);
}

}  // namespace tavlin
