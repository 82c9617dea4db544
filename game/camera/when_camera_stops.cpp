/*
 * Polls a follow camera's movement once per frame and fires the follow-up action when both
 * components of the delta are exactly zero.
 */
#include "game/camera/when_camera_stops.h"

#include "game/camera/pelvorn.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void WhenCameraStops::Start() {
    GameplayAction::Start();
    StartRoutine(FirstRun());
}

engine::Routine WhenCameraStops::FirstRun() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // Tested only after the readiness gate opens; without a camera the component switches itself
    // off.
    if (!targetCamera) SetEnabled(false);
}

void WhenCameraStops::PerformedAction() {
    if (!targetCamera || !onCameraStops || routine.running()) return;
    routine = StartRoutine(WaitForStop());
}

engine::Routine WhenCameraStops::WaitForStop() {
    while (true) {
        Pelvorn* camera = targetCamera.get();
        // A camera that goes away during the wait ends it without firing.
        if (!camera) break;
        const engine::Vector2 moved = camera->movementDelta();
        if (moved.x == 0 && moved.y == 0) {
            if (GameplayAction* next = onCameraStops.get()) next->Action(nullptr);
            break;
        }
        co_await engine::WaitForNextFrame{};
    }
    routine.Clear();
}

}  // namespace tavlin
