/*
 * Runs the stage's preview picture: one registered controller turns the canvas, one of two images
 * and the preview camera on together, and off together. At start it waits for the readiness gate,
 * hides the preview and then checks its references. Culling masks are copied separately from
 * showing the picture, so a caller that wants the preview to draw a rig's layers has to ask for
 * that as well.
 */
#include "game/camera/preview_control.h"

#include "engine/core/log.h"
#include "game/camera/pelvorn.h"
#include "game/camera/telescope_camera.h"
#include "game/camera/trip_camera.h"
#include "engine/object/game_object.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void PreviewControl::Awake() {
    // The first live controller keeps the slot; a later one only logs an error. Once the
    // registered object is gone, the reference reads as none and a new controller can register.
    if (instance_ && instance_.get() != this) {
        engine::Log::Error(" Two Preview Controls on the stage! Remove one in object " + gameObject()->name() + "!");
        return;
    }
    instance_ = this;
}

void PreviewControl::Start() { StartRoutine(FirstRun()); }

engine::Routine PreviewControl::FirstRun() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // Hiding comes before the reference check, so whatever parts are present are switched off even
    // when the check then disables the component.
    DisablePreview();
    if (!previewCanvas || !imageLeft || !imageRight) {
        SetEnabled(false);
        engine::Log::Error("Canvas controler is missing references!");
    }
}

void PreviewControl::SetPreview(engine::Transform* target, engine::Vector2 offset, float cameraSize, bool left) {
    if (previewCanvas) previewCanvas->SetEnabled(true);
    if (imageLeft) imageLeft->SetEnabled(left);
    // The images are set as opposites, so changing sides needs no DisablePreview call in between.
    if (imageRight) imageRight->SetEnabled(!left);
    if (previewCamera) previewCamera->SetCamera(true, offset, cameraSize, target);
}

void PreviewControl::DisablePreview() {
    if (previewCanvas) previewCanvas->SetEnabled(false);
    if (imageLeft) imageLeft->SetEnabled(false);
    if (imageRight) imageRight->SetEnabled(false);
    if (previewCamera) previewCamera->SetCamera(false, {0, 0}, -1, nullptr);
}

void PreviewControl::CopySettings(TripCamera* cam) { CopyCameraLayers(previewCamera.get(), cam); }

void PreviewControl::CopyCameraLayers(TelescopeCamera* cameraB, TripCamera* cameraA) {
    // Without a rig the current Pelvorn's is used; if that is missing too, the masks stay as they
    // are.
    if (!cameraA)
        if (Pelvorn* leading = Pelvorn::currentCamera.get()) cameraA = leading->myTripCamera.get();
    if (!cameraB || !cameraA) return;
    auto copy = [](const engine::Ref<engine::Camera>& to, const engine::Ref<engine::Camera>& from) {
        // Only the culling mask is copied, and a pair with either camera missing is skipped
        // without stopping the others.
        if (to && from) to->cullingMask = from->cullingMask;
    };
    copy(cameraB->cameraMain, cameraA->cameraMain);
    copy(cameraB->cameraFar, cameraA->cameraFar);
    copy(cameraB->cameraClose, cameraA->cameraClose);
    copy(cameraB->cameraChatBubble, cameraA->cameraChatBubble);
}

}  // namespace tavlin
