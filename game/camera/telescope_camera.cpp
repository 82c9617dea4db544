/*
 * Runs a separate set of layered cameras in which the main camera leads and the others copy its
 * view through `TripCamera`'s static helpers. `Awake` sets up the layers and records the starting
 * size, `Start` fits the aspect and measures the view, and `LateUpdate` then syncs the set and
 * follows the target. `SetCamera` switches the set and the following together.
 */
#include "game/camera/telescope_camera.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/camera/trip_camera.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {
constexpr float kTelescopeWide = 1.7777778f;
}

void TelescopeCamera::Awake() {
    TripCamera::SetFarCamera(cameraFar.get(), -2);
    TripCamera::SetMainCamera(cameraMain.get(), -1);
    TripCamera::SetCloseCamera(cameraClose.get(), 0);
    if (cameraChatBubble) TripCamera::SetChatBubbleCamera(cameraChatBubble.get(), 1);
    // Seeding `lastSize` too means a switch-off before any switch-on restores the camera's own
    // size.
    if (cameraMain) startOrtho = lastSize = cameraMain->orthographicSize;
    SyncCameras();
}

// The world size is measured on the fitted view, the one the set shows.
void TelescopeCamera::Start() {
    if (syncAspect) UpdateCameraAspect();
    // The orthographic size is half the height, so a size of 5 at 16:9 gives a world size of about
    // 17.78 by 10.
    if (cameraMain) worldSize = {2 * startOrtho * cameraMain->aspect(), 2 * startOrtho};
}

void TelescopeCamera::LateUpdate() {
    if (ReadinessGate::gameplayPaused()) return;
    // Following keeps z, and the sync depends on the main camera's distance along z, so moving
    // afterwards does not undo it.
    SyncCameras();
    if (followTarget) FollowTarget(target.get(), currentOffset, 1);
}

void TelescopeCamera::SetCamera(bool value, engine::Vector2 offset, float cameraSize, engine::Transform* newTarget) {
    if (engine::Camera* main = cameraMain.get()) {
        if (value) {
            lastSize = main->orthographicSize;
            if (cameraSize > 0) main->orthographicSize = cameraSize;
        } else {
            main->orthographicSize = lastSize;
        }
    }
    // Switching off leaves the offset alone; the argument counts only when switching on.
    if (value) currentOffset = offset;
    for (engine::Camera* camera : {cameraFar.get(), cameraMain.get(), cameraClose.get(), cameraChatBubble.get()})
        if (camera) camera->SetEnabled(value);
    followTarget = value;
    // A null target keeps the present one, and a new one is stored even while switching off.
    if (newTarget) target = newTarget;
}

void TelescopeCamera::FollowTarget(engine::Transform* followed, engine::Vector2 offset, float dump) {
    if (!followed) return;
    engine::Transform* own = transform();
    const engine::Vector3 at = own->position();
    const engine::Vector3 goal = followed->position() + engine::Vector3{offset.x, offset.y, 0};
    // With `dump` at 1 the smoothing time is a single frame, so the camera stays close behind its
    // goal. `velocity` carries the damping from one call to the next and must not be reset between
    // them.
    engine::Vector3 to = engine::Mathf::SmoothDamp(at, {goal.x, goal.y, at.z}, velocity,
                                                   engine::Time::deltaTime() * dump);
    // Keeps the depth exact even if `velocity` holds a z part.
    to.z = at.z;
    own->SetPosition(to);
}

void TelescopeCamera::SyncCameras() {
    if (engine::Camera* main = cameraMain.get())
        TripCamera::SyncViews(*main, cameraFar.get(), cameraClose.get(), cameraChatBubble.get());
}

void TelescopeCamera::UpdateCameraAspect() {
    engine::Camera* main = cameraMain.get();
    if (!main) return;
    const float a = main->aspect();
    if (std::fabs(kTelescopeWide - a) < 0.001f) return;
    // A 4:3 view, for example, gets the full width and 0.75 of the height, starting at 0.125.
    main->rect = TripCamera::Box16x9(a);
    if (a > kTelescopeWide) {
        char centre[64];
        std::snprintf(centre, sizeof centre, "(%g, %g)", main->rect.center().x, main->rect.center().y);
        engine::Log::Error(centre);
    }
}

}  // namespace tavlin
