#pragma once
// WhenCameraStops: a gameplay action that waits until a follow camera has stopped moving and
// then fires another action. Its own chain goes on at once, not after the wait.
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Pelvorn;

class WhenCameraStops : public GameplayAction {
public:
    engine::Ref<GameplayAction> onCameraStops;
    engine::Ref<Pelvorn> targetCamera;
    engine::RoutineHandle routine;  // the running wait, or none

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("onCameraStops", onCameraStops);
        v("targetCamera", targetCamera);
    }

    void Start() override;
    // Nothing without a camera or an action to fire, or while a wait runs.
    void PerformedAction() override;

private:
    engine::Routine FirstRun();
    engine::Routine WaitForStop();
};

}  // namespace tavlin
