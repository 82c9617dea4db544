/*
 * Waits for initialisation, then listens to the static camera-changed event and runs the action
 * when the awaited camera is announced. The token marks a live subscription: it prevents a second
 * one and lets `OnDestroy` remove it from an event that outlives this object.
 */
#include "game/camera/trigger_on_camera_changed.h"

#include "game/camera/pelvorn.h"
#include "game/scripting/gameplay_action.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void TriggerOnCameraChanged::Start() { StartRoutine(Subscribe()); }

engine::Routine TriggerOnCameraChanged::Subscribe() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    if (token_) co_return;
    engine::Ref<TriggerOnCameraChanged> self = this;
    token_ = Pelvorn::onCameraChanged.Subscribe([self](Pelvorn* camera) {
        if (self) self->Callback(camera);
    });
}

void TriggerOnCameraChanged::OnDestroy() {
    if (token_) Pelvorn::onCameraChanged.Unsubscribe(token_);
    token_ = 0;
}

void TriggerOnCameraChanged::Callback(Pelvorn* setCamera) {
    // Changes that come before play is ready are dropped and do not use up the one-time firing.
    if (!ReadinessGate::gameplayReady() || (oneTime && used)) return;
    if (!setCamera || setCamera != camera2D.get()) return;
    if (GameplayAction* action = onCameraActive.get()) action->Action(nullptr);
    used = true;
}

}  // namespace tavlin
