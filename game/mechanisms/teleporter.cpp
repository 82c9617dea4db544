/*
 * Carries the camera from one teleporter to its partner behind a screen transition: cover the old
 * view, place the exit's camera, uncover. ZoomRoutine and ZoomWithWait are two orders of the same
 * steps and share PrepareZoom, Cover and SwitchCameraAndUncover; moving the caller is left to
 * their callbacks. The routines are static and hold the teleporter by Ref, testing it again after
 * waits because it may disappear in between.
 */
#include "game/mechanisms/teleporter.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/follow/pelvorn_trigger_boundaries.h"
#include "game/camera/pelvorn.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

Teleporter::Timing Teleporter::ZoomTiming() const {
    // Without a zoom the durations set on the teleporter are ignored.
    if (zoomType == CameraZoomType::None) return {};
    return {zoomEnterDuration, zoomExitDuration, midPause};
}

// Null when other is empty or is not a Teleporter; the users of this then leave the camera alone.
Teleporter* Teleporter::Exit() const { return dynamic_cast<Teleporter*>(other.get()); }

PelvornTransitionsFX* Teleporter::ExitTransition() const {
    Teleporter* exit = Exit();
    Pelvorn* camera = exit ? exit->exitCamera.get() : nullptr;
    return camera ? camera->GetComponentInChildren<PelvornTransitionsFX>(true) : nullptr;
}

PelvornTransitionsFX* Teleporter::EnterTransition() {
    Pelvorn* camera = Pelvorn::currentCamera.get();
    return camera ? camera->GetComponentInChildren<PelvornTransitionsFX>(true) : nullptr;
}

void Teleporter::Cover(PelvornTransitionsFX* enter, float seconds) {
    if (!enter) return;
    enter->DurationExit = seconds;
    // With no time to cover, the duration is still stored but no transition starts.
    if (seconds > 0) enter->TransitionExit();
}

void Teleporter::PlaceExitCamera(engine::GameObject* caller) const {
    Teleporter* exit = Exit();
    if (!exit) return;
    if (Pelvorn* camera = exit->exitCamera.get()) {
        // A custom point is an offset from the exit. Otherwise the caller's present position is
        // used, so the callback that moves the caller must have run before this.
        engine::Vector3 point = exit->snapCameraToCustomPoint ? exit->transform()->position() + exit->snapCameraCustomPoint
                                : caller                      ? caller->transform()->position()
                                                              : exit->transform()->position();
        camera->SetAsLeadingCamera();
        camera->MoveCameraInstantlyToPosition(point, true, true, false);
    } else {
        engine::Log::Error("Teleporter " + exit->gameObject()->name() + " has no exit camera: the camera stays");
    }
    if (PelvornTriggerBoundaries* boundaries = exit->exitBoundaries.get()) boundaries->EnteredTrigger();
}

void Teleporter::Uncover(PelvornTransitionsFX* enter, PelvornTransitionsFX* exit, float seconds) const {
    if (exit) {
        exit->DurationEnter = seconds;
        exit->TransitionEnter();
    }
    // The camera being left gets this too, since Cover ran the exit transition on it.
    if (enter) enter->TransitionEnter();
    if (engine::GameObject* zone = enterZone.get()) zone->SetActive(true);
    if (engine::GameObject* zone = exitZone.get()) zone->SetActive(false);
}

// Counts only the time during which gameplay is ready, so a halt stretches the pause instead of
// using it up. Zero seconds ends at once without waiting a frame.
engine::Routine Teleporter::CountPause(float seconds) {
    float elapsed = 0;
    while (elapsed < seconds) {
        if (!ReadinessGate::gameplayReady()) {
            co_await engine::WaitForEndOfFrame{};
            continue;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForNextFrame{};
    }
}

Teleporter::Zoom Teleporter::PrepareZoom() const { return {EnterTransition(), ExitTransition(), ZoomTiming()}; }

// Uses self straight away, so it must be alive on entry; both callers test it just before. A pause
// of 0.4 is split into 0.2 before the camera is placed and 0.2 after.
engine::Routine Teleporter::SwitchCameraAndUncover(engine::Ref<Teleporter> self, engine::Ref<engine::GameObject> caller,
                                                   Zoom zoom, Callback onAfterTransitionExit) {
    self->PlaceExitCamera(caller.get());
    co_await CountPause(zoom.timing.pause / 2);
    if (!self) co_return;
    self->Uncover(zoom.enter.get(), zoom.exit.get(), zoom.timing.uncover);
    if (onAfterTransitionExit) onAfterTransitionExit();
}

engine::Routine Teleporter::ZoomRoutine(engine::Ref<Teleporter> self, engine::Ref<engine::GameObject> caller,
                                        Callback repositionAndAnimationAfterEnter, Callback onAfterTransitionExit,
                                        Callback onActionsFinished) {
    if (!self) co_return;
    // Taken before the camera switch, because EnterTransition looks up whichever camera is current
    // when it is called.
    const Zoom zoom = self->PrepareZoom();
    Cover(zoom.enter.get(), zoom.timing.cover);
    self->FireEnterAction(caller.get());
    co_await CountPause(zoom.timing.pause / 2);
    // Runs halfway through the pause, after the cover has been started, and ahead of the test of
    // self, so the caller is moved even if the teleporter has gone.
    if (repositionAndAnimationAfterEnter) repositionAndAnimationAfterEnter();
    if (!self) co_return;
    co_await SwitchCameraAndUncover(self, caller, zoom, std::move(onAfterTransitionExit));
    co_await engine::WaitForNextFrame{};
    if (onActionsFinished) onActionsFinished();
}

// Here the caller's callback runs first, in open view, and the cover starts only after
// waitAfterEntry. The end is reported once the uncover time has passed, where ZoomRoutine waits a
// single frame.
engine::Routine Teleporter::ZoomWithWait(engine::Ref<Teleporter> self, engine::Ref<engine::GameObject> caller,
                                         Callback repositionAndAnimationAfterEnter, Callback onAfterTransitionExit,
                                         Callback onActionsFinished) {
    if (!self) co_return;
    const Zoom zoom = self->PrepareZoom();
    self->FireEnterAction(caller.get());
    if (repositionAndAnimationAfterEnter) repositionAndAnimationAfterEnter();
    // The callback just above may have removed the teleporter, so its field is read only if it is
    // still there.
    co_await engine::WaitForSeconds{self ? self->waitAfterEntry : 0};
    Cover(zoom.enter.get(), zoom.timing.cover);
    co_await CountPause(zoom.timing.pause / 2);
    if (!self) co_return;
    co_await SwitchCameraAndUncover(self, caller, zoom, std::move(onAfterTransitionExit));
    co_await engine::WaitForSeconds{zoom.timing.uncover};
    if (onActionsFinished) onActionsFinished();
}

}  // namespace tavlin
