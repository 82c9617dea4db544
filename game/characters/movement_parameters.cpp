/*
 * Copies five values between a motor and a parameter set, so that a zone can capture them and
 * later give them back.
 */
#include "game/characters/movement_parameters.h"

#include "game/characters/character_motor.h"

namespace tavlin {

bool MovementParameters::CopyFromMotor(const CharacterMotor* motor, MovementParameters& out) {
    if (!motor) return false;
    // Resets the rates and change flags too, so nothing stays from an earlier capture.
    out = MovementParameters{};
    out.maxSpeed = motor->maxSpeed;
    out.acceleration = motor->acceleration;
    out.decceleration = motor->deceleration;
    out.moveThereshold = motor->moveThereshold;
    out.currentMaxSpeed = motor->currentmaxSpeed;
    return true;
}

// Writes all five values whatever the change flags say.
void MovementParameters::ApplyToMotor(CharacterMotor* motor) const {
    if (!motor) return;
    motor->maxSpeed = maxSpeed;
    motor->acceleration = acceleration;
    motor->deceleration = decceleration;
    motor->moveThereshold = moveThereshold;
    motor->currentmaxSpeed = currentMaxSpeed;
}

}  // namespace tavlin
