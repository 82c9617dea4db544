#pragma once
// MovementParameters: the motor values a motor-changing zone moves toward, and the copy of a
// motor's values it gives back when the child leaves.
namespace tavlin {

class CharacterMotor;

struct MovementParameters {
    float maxSpeed = 10;
    float speedChangeRate = 1;
    float currentMaxSpeed = 10;
    float acceleration = 20;
    float accelerationChangeRate = 1;
    float decceleration = 30;
    float deccelerationChangeRate = 1;
    float moveThereshold = 0.12f;
    float moveTheresholdChangeRate = 1;
    bool changeSpeed = false;
    bool changeAcceleration = false;
    bool changeDecceleration = false;
    bool changeThereshold = false;

    template <class V> void Fields(V& v) {
        v("maxSpeed", maxSpeed);
        v("speedChangeRate", speedChangeRate);
        v("currentMaxSpeed", currentMaxSpeed);
        v("acceleration", acceleration);
        v("accelerationChangeRate", accelerationChangeRate);
        v("decceleration", decceleration);
        v("deccelerationChangeRate", deccelerationChangeRate);
        v("moveThereshold", moveThereshold);
        v("moveTheresholdChangeRate", moveTheresholdChangeRate);
        v("changeSpeed", changeSpeed);
        v("changeAcceleration", changeAcceleration);
        v("changeDecceleration", changeDecceleration);
        v("changeThereshold", changeThereshold);
    }

    // False (nothing copied) for no motor.
    static bool CopyFromMotor(const CharacterMotor* motor, MovementParameters& out);
    void ApplyToMotor(CharacterMotor* motor) const;
};

}  // namespace tavlin
