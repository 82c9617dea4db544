/*
 * Forwards the action's authored view to the stage's preview control, copying camera settings
 * before the target is set; a stage without that control only gets a warning in the log.
 */
#include "game/actions/ga_set_camera_preview.h"

#include "engine/core/log.h"
#include "game/camera/preview_control.h"

namespace tavlin {

void GA_SetCameraPreview::PerformedAction() {
    PreviewControl* preview = PreviewControl::instance();
    if (!preview) {
        engine::Log::Warning("GA_SetCameraPreview on " + name() + ": the stage has no preview control");
        return;
    }
    if (!setCameraOn) {
        preview->DisablePreview();
        return;
    }
    if (copyMainCameraLayers) preview->CopySettings(nullptr);
    preview->SetPreview(target.get(), offset, cameraSize, leftSide);
}

}  // namespace tavlin
