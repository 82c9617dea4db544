#pragma once
// Teleporter: a passage with camera transitions. The screen is covered, the children are moved,
// the exit's follow camera takes the lead and is placed, the exit's camera boundaries are
// entered and the screen is uncovered again.
#include "engine/object/ref.h"
#include "game/mechanisms/teleporter_simplified.h"

namespace tavlin {

class Pelvorn;
class PelvornTriggerBoundaries;
class PelvornTransitionsFX;

enum class CameraZoomType : int { InIn = 0, InOut = 1, OutOut = 2, None = 3 };

class Teleporter : public Teleporter_Simplified {
public:
    // Read from the exit end.
    engine::Ref<Pelvorn> exitCamera;  // leads after arriving here
    engine::Ref<PelvornTriggerBoundaries> exitBoundaries;
    bool snapCameraToCustomPoint = false;
    engine::Vector3 snapCameraCustomPoint;  // from this end
    // Read from the entered end.
    engine::Ref<engine::GameObject> enterZone, exitZone;  // switched on and off after a passage
    CameraZoomType zoomType = CameraZoomType::InIn;       // None: no cover, no pause, no uncover

    template <class V> void Fields(V& v) {
        Teleporter_Simplified::Fields(v);
        v("exitCamera", exitCamera);
        v("exitBoundaries", exitBoundaries);
        v("snapCameraToCustomPoint", snapCameraToCustomPoint);
        v("snapCameraCustomPoint", snapCameraCustomPoint);
        v("enterZone", enterZone);
        v("exitZone", exitZone);
        v("zoomType", zoomType);
    }

    // Cover, half pause, move, camera, half pause, uncover; the end a frame later.
    static engine::Routine ZoomRoutine(engine::Ref<Teleporter> self, engine::Ref<engine::GameObject> caller,
                                       Callback repositionAndAnimationAfterEnter, Callback onAfterTransitionExit,
                                       Callback onActionsFinished);
    // Move first, wait `waitAfterEntry`, then cover, camera and uncover; the end once uncovered.
    static engine::Routine ZoomWithWait(engine::Ref<Teleporter> self, engine::Ref<engine::GameObject> caller,
                                        Callback repositionAndAnimationAfterEnter, Callback onAfterTransitionExit,
                                        Callback onActionsFinished);
    // Counts seconds of ready frames only; nothing for zero.
    static engine::Routine CountPause(float seconds);

private:
    struct Timing {
        float cover = 0, uncover = 0, pause = 0;
    };
    // What both camera routines take at their start; the transitions are kept by reference, as
    // one may go while the routine waits.
    struct Zoom {
        engine::Ref<PelvornTransitionsFX> enter, exit;
        Timing timing;
    };
    Timing ZoomTiming() const;
    Zoom PrepareZoom() const;
    // The exit camera leads, the second half pause, the uncover.
    static engine::Routine SwitchCameraAndUncover(engine::Ref<Teleporter> self, engine::Ref<engine::GameObject> caller,
                                                  Zoom zoom, Callback onAfterTransitionExit);
    Teleporter* Exit() const;
    PelvornTransitionsFX* ExitTransition() const;
    static PelvornTransitionsFX* EnterTransition();
    static void Cover(PelvornTransitionsFX* enter, float seconds);
    // The exit camera leads, placed on the exit's custom point or on the caller, and the exit's
    // boundaries are entered.
    void PlaceExitCamera(engine::GameObject* caller) const;
    void Uncover(PelvornTransitionsFX* enter, PelvornTransitionsFX* exit, float seconds) const;
};

}  // namespace tavlin
