/*
 * Moves an angle back and forth by a step per frame, writes it to the local z rotation and fires a
 * one-time action on the way.
 */
#include "game/mechanisms/swing.h"

#include "engine/core/time.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void Swing::Update() {
    if (maxRotation <= 0 || !ReadinessGate::gameplayReady()) return;
    const float step = rotationSpeed * engine::Time::deltaTime();
    float next = currentRotation + (up ? step : -step);
    // A step that would overshoot is taken the other way instead: with a limit of 30, an angle of
    // 29 and a step of 2, the next angle is 27, not 31.
    if (next > maxRotation || next < -maxRotation) {
        up = !up;
        next = currentRotation + (up ? step : -step);
    }
    currentRotation = next;
    engine::Vector3 angles = transform()->localEulerAngles();
    angles.z = currentRotation;
    transform()->SetLocalEulerAngles(angles);
    if (!used && currentRotation < gaAtRotation) {
        used = true;
        if (GameplayAction* action = ga.get()) action->Action(gameObject());
    }
}

}  // namespace tavlin
