/*
 * Lends a zone's motor values to a child for as long as the child is inside. Entering captures the
 * motor's values and registers the zone as the child's holder, LateUpdate then moves the flagged
 * values toward the targets, and Leave writes the captured values back. The boy and the girl are
 * tracked separately, so one zone can hold both, while the static holder references let a new zone
 * release the old one.
 */
#include "game/characters/modify_motor.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

namespace {

// Each flagged value moves toward its target by its rate divided by the frame time.
void MoveToward(CharacterMotor& motor, const MovementParameters& target, float dt) {
    if (target.changeSpeed)
        motor.maxSpeed = engine::Mathf::MoveTowards(motor.maxSpeed, target.maxSpeed, target.speedChangeRate / dt);
    if (target.changeAcceleration)
        motor.acceleration =
            engine::Mathf::MoveTowards(motor.acceleration, target.acceleration, target.accelerationChangeRate / dt);
    if (target.changeDecceleration)
        motor.deceleration =
            engine::Mathf::MoveTowards(motor.deceleration, target.decceleration, target.deccelerationChangeRate / dt);
    if (target.changeThereshold)
        motor.moveThereshold =
            engine::Mathf::MoveTowards(motor.moveThereshold, target.moveThereshold, target.moveTheresholdChangeRate / dt);
}

}  // namespace

CharacterControler* ModifyMotor::ChildOf(engine::Collider2D* other) {
    engine::GameObject* object = other->gameObject();
    if (object->tag() != CharacterControler::TAG_CHARACTER) return nullptr;
    return object->GetComponentInParent<CharacterControler>();
}

void ModifyMotor::Awake() {
    if (engine::Collider2D* own = GetComponent<engine::Collider2D>()) own->SetIsTrigger(true);
}

void ModifyMotor::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* child = ChildOf(other);
    if (!child) return;
    CharacterMotor* motor = child->movement.get();
    if (motor) motor->RestoreFromSpecialMovement(false);
    // boyIn lets only the first contact capture. A second collider of the same child would
    // otherwise save values already moved toward the targets, and the entry values would be lost.
    if (child->isBoy() && !boyIn) {
        // The old zone must give its values back before this one captures. If it had brought
        // maxSpeed from 10 down to 4, Leave restores 10 and this zone saves 10, not 4.
        if (ModifyMotor* holder = currentBoyModifier.get()) holder->Leave(other);
        boyIn = true;
        MovementParameters::CopyFromMotor(motor, savedBoyParams);
        currentBoyModifier = this;
    } else if (child->isGirl() && !girlIn) {
        if (ModifyMotor* holder = currentGirlModifier.get()) holder->Leave(other);
        girlIn = true;
        MovementParameters::CopyFromMotor(motor, savedGirlParams);
        currentGirlModifier = this;
    }
    if (motor) {
        motor->onlyWalkAnim = onlyWalk;
        motor->onlyNearWallAnim = onlyWallWalk;
    }
}

void ModifyMotor::Leave(engine::Collider2D* other) {
    CharacterControler* child = ChildOf(other);
    if (!child) return;
    CharacterMotor* motor = child->movement.get();
    // After a handover boyIn is already false here, so the old zone's own exit event neither
    // writes its saved values over the new zone's nor clears the new holder.
    if (child->isBoy() && boyIn) {
        boyIn = false;
        savedBoyParams.ApplyToMotor(motor);
        currentBoyModifier = nullptr;
    } else if (child->isGirl() && girlIn) {
        girlIn = false;
        savedGirlParams.ApplyToMotor(motor);
        currentGirlModifier = nullptr;
    }
    if (motor) {
        motor->onlyWalkAnim = false;
        motor->onlyNearWallAnim = false;
    }
}

void ModifyMotor::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // A frame without time (paused) would divide by zero.
    if (dt <= 0) return;
    // Works on the registered boy, since no collider is at hand outside the trigger events.
    if (boyIn && CharacterControler::boy && CharacterControler::boy->movement)
        MoveToward(*CharacterControler::boy->movement, boyParams, dt);
    if (girlIn && CharacterControler::girl && CharacterControler::girl->movement)
        MoveToward(*CharacterControler::girl->movement, girlParams, dt);
}

}  // namespace tavlin
