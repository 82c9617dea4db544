#pragma once
// GA_Move_Object: jumps or glides one object to a point when its chain reaches it: at a fixed
// speed, by a speed curve, along y only or by an eased tween, optionally handing the camera
// over and firing a start action after a delay. A routine move holds the chain until the
// object arrives.
//
// The routines live on the persistent stage loader, not on the action, so switching the
// action's object off does not stop a glide; each step looks the action up again and ends
// when it has gone. A checkpoint records which routines ran and restarts them on restore.
#include <string>

#include "engine/animation/curve.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/routine/routine.h"
#include "game/camera/pelvorn.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class GA_Move_Object : public GameplayAction {
public:
    // Keys after the base record's: time, actionStart, goToPointCurve, gotoPoint, gotoTween,
    // gotoY, startingPosition {x, y, z}, savedStartingPosition.
    struct MoveObjectSave : GameplayActionSaveData {
        float time = 0;
        bool actionStart = false;
        bool goToPointCurve = false;
        bool gotoPoint = false;
        bool gotoTween = false;
        bool gotoY = false;
        engine::Vector3 startingPosition;
        bool savedStartingPosition = false;  // older records leave startingPosition alone

        engine::ordered_json ToJson() const override;
        bool ReadJson(const engine::ordered_json& j, std::string_view context) override;
    };

    // Authored.
    engine::Vector3 nextPosition;             // world point, or offset from startingPosition
    engine::Ref<engine::Transform> target;
    bool doNotMoveInstantly = true;
    float smoothing = 2;                      // units per second of the point and y moves
    engine::Vector3 startingPosition;         // base of the local modes (saved)
    bool switchCamera = false;
    engine::Ref<Pelvorn> exitCamera;
    bool setAsLeadCamera = true;
    bool preserveZ = true;
    bool useWorldCoordinates = true;
    bool useLocalCoordinates = false;         // base = this action's position
    bool useTargetLocalCoordinates = false;   // base = the target's position at the use
    bool useCurve = false;
    bool useTween = false;
    int tweenEasyType = 0;                    // engine::EaseType number
    float tweenTime = 0;
    engine::AnimationCurve runCurve;          // units per second over the elapsed seconds
    engine::Ref<GameplayAction> atStartAction;
    float timeUntilNextActionStart = 0;
    bool afterUseUpdateStartingPosition = false;
    bool useObjectThatTriggered = false;
    bool breakWhenArrest = true;
    bool onlyUseY = false;
    bool useFadesInCameraTransitions = true;

    // Run time.
    float targetZ = 0;
    float time = 0;                           // seconds since the use (saved)
    engine::RoutineHandle actionStart, goToPointCurve, gotoPoint, gotoPointY;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("nextPosition", nextPosition);
        v("target", target);
        v("doNotMoveInstantly", doNotMoveInstantly);
        v("smoothing", smoothing);
        v("startingPosition", startingPosition);
        v("switchCamera", switchCamera);
        v("exitCamera", exitCamera);
        v("setAsLeadCamera", setAsLeadCamera);
        v("preserveZ", preserveZ);
        v("useWorldCoordinates", useWorldCoordinates);
        v("useLocalCoordinates", useLocalCoordinates);
        v("useTargetLocalCoordinates", useTargetLocalCoordinates);
        v("useCurve", useCurve);
        v("useTween", useTween);
        v("tweenEasyType", tweenEasyType);
        v("tweenTime", tweenTime);
        v("runCurve", runCurve);
        v("atStartAction", atStartAction);
        v("timeUntilNextActionStart", timeUntilNextActionStart);
        v("afterUseUpdateStartingPosition", afterUseUpdateStartingPosition);
        v("useObjectThatTriggered", useObjectThatTriggered);
        v("breakWhenArrest", breakWhenArrest);
        v("onlyUseY", onlyUseY);
        v("useFadesInCameraTransitions", useFadesInCameraTransitions);
    }

    void Start() override;
    void PerformedAction() override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    MoveObjectSave GetMoveSave() const;
    // Switches on `obj` and every parent above it that is switched off.
    static void ActivateCurrentObject(engine::GameObject* obj);
    // The point where the routine moves end; the arrival tests of the point and curve moves
    // always use startingPosition + nextPosition.
    engine::Vector3 Destination() const { return useWorldCoordinates ? nextPosition : startingPosition + nextPosition; }

private:
    static engine::Routine ActionStart(engine::Ref<GA_Move_Object> self);
    static engine::Routine GoToPoint(engine::Ref<GA_Move_Object> self);
    static engine::Routine GoToPointCurve(engine::Ref<GA_Move_Object> self);
    static engine::Routine GoToPointOnlyY(engine::Ref<GA_Move_Object> self);
    static engine::Routine GotoTween(engine::Ref<GA_Move_Object> self);

    // Starts a routine on the stage loader (on the action when there is none) and keeps its
    // handle in `slot`, unless the routine already cleared the slot in its first step.
    void StartMove(engine::Routine routine, engine::RoutineHandle& slot);
    void StopMove(engine::RoutineHandle& slot);
    void ClearMove(engine::RoutineHandle& slot);
    void StartRoutineMove();
    void InstantMove();
    // Adds a frame's time to `time` once per frame, however many routines count it.
    void CountTime(float dt);
    bool ArrivedInXY() const;
    void Arrive();
    void SwitchCameraNow();
    void SwitchCamera();

    engine::RoutineHandle* startingSlot_ = nullptr;
    bool startingSlotCleared_ = false;
    int timeCountedFrame_ = -1;
};

}  // namespace tavlin
