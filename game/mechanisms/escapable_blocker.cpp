#include "game/mechanisms/escapable_blocker.h"

#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/scripting/child_rules.h"

namespace tavlin {

namespace {

CharacterMotor* EscapableMotorOf(engine::Collider2D* other) {
    CharacterControler* child = other ? ChildOf(other->gameObject()) : nullptr;
    return child ? child->movement.get() : nullptr;
}

}  // namespace

void EscapableBlocker::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!on || !blocker) return;
    // This wall alone: what the motor ignored before is no longer in the way.
    if (CharacterMotor* motor = EscapableMotorOf(other)) motor->ignoredColliders.assign(1, blocker);
}

void EscapableBlocker::OnTriggerExit2D(engine::Collider2D* other) {
    if (CharacterMotor* motor = EscapableMotorOf(other)) motor->ignoredColliders.clear();
}

}  // namespace tavlin
