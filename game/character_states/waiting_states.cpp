// The small waiting states: waiting to hand over, and staying in place.
#include "engine/core/time.h"
#include "game/character_states/state_stay_in_place.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

namespace {
void HoldStill(CharacterControler& c) {
    if (c.movement) c.movement->Zero_Speed();
}
}  // namespace

ChildStatePtr State_WaitAndExecute::EnterState(CharacterControler& owner) {
    other = owner.getOtherCharacter();
    return nullptr;
}

ChildStatePtr State_WaitAndExecute::ExecuteState(CharacterControler& owner) {
    HoldStill(owner);
    if (timeDependant) {
        // The time is compared before it is added to: with time 0.5 and frames of 0.25, two steps
        // wait and the third hands over; a time of 0 hands over on the first step.
        if (time > currentTime) {
            currentTime += engine::Time::deltaTime();
            return nullptr;
        }
        return nextState;
    }
    other = owner.getOtherCharacter();
    // Just the class of waitForState matters; the object itself is not entered here. An empty
    // class never matches, so the child waits on.
    const StateClass& awaited = StateClassOf(waitForState.get());
    if (other && !awaited.empty() && other->IsInState(awaited)) return nextState;
    return nullptr;
}

ChildStatePtr State_StayInPlace::ExecuteState(CharacterControler& owner) {
    e = GameInputEvent::current();
    HoldStill(owner);
    return nullptr;
}

}  // namespace tavlin
