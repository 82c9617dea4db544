#pragma once
// Motor and limit records of the hinge and slider joints, as authored and saved.
namespace engine {

struct JointMotor2D {
    float motorSpeed = 0;           // degrees/s for a hinge, units/s for a slider
    float maxMotorTorque = 10000;   // N·m for a hinge, N for a slider

    template <class V> void Fields(V& v) {
        v("motorSpeed", motorSpeed);
        v("maxMotorTorque", maxMotorTorque);
    }
};

struct JointAngleLimits2D {
    float min = 0;    // degrees from the reference angle
    float max = 359;

    template <class V> void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

struct JointTranslationLimits2D {
    float min = 0;  // units along the slider's axis
    float max = 1;

    template <class V> void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

}  // namespace engine
