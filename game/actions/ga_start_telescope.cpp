/*
 * Starts the assigned telescope and passes it the main camera; when the reference is empty, the
 * use only logs a warning.
 */
#include "game/actions/ga_start_telescope.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/camera/telescope_movement.h"

namespace tavlin {

void GA_Start_Telescope::PerformedAction() {
    if (TelescopeMovement* scope = telescope.get())
        scope->OnCameraEntry(engine::Camera::main());
    else
        engine::Log::Warning("GA_Start_Telescope on " + name() + " has no telescope");
}

}  // namespace tavlin
