/*
 * Plays the refusal animation once and then picks the state to go on with. EnterState either hands
 * that state back at once or leaves it to Finished, the animation's callback; both ask Next.
 */
#include "game/character_states/state_cant_pick_item.h"

#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

// Remembers the state current at construction, so the object must be built before the switch that
// installs it.
State_CantPickItem::State_CantPickItem(CharacterControler* cc)
    : lastCharacterState(cc ? cc->currentState() : nullptr), owner(cc) {}

ChildStatePtr State_CantPickItem::EnterState(CharacterControler& o) {
    owner = &o;
    if (o.movement) o.movement->Zero_Speed();
    AnimRecord sad = FindTagged(o, {"sad1"});
    if (!sad || !o.animator) {
        // Nothing would ever call back: the refusal is over at once.
        return Next();
    }
    auto request = std::make_shared<AnimationParams>(sad);
    request->onFinish.push_back(guard_.Once([this] { Finished(); }));
    o.animator->SetAnimation(request);
    return nullptr;
}

// A controlled child without a remembered state is also sorted by its role.
ChildStatePtr State_CantPickItem::Next() const {
    if (owner->myState.isControlled && lastCharacterState) return lastCharacterState;
    switch (owner->myState.roleInPair) {
        case CharacterState::Role::Follow: return std::make_shared<State_MoveAfter>();
        case CharacterState::Role::Lead: return std::make_shared<State_FreeMove>();
        default: return std::make_shared<State_Wait>();
    }
}

void State_CantPickItem::Finished() {
    // The callback may come after another state has taken over; switching then would throw the
    // child out of that newer state.
    if (!owner || !owner->stateMachine || owner->currentState().get() != this) return;
    owner->stateMachine->SwitchState(Next());
}

}  // namespace tavlin
