#pragma once
// Actions that hand the leading camera over, clear its targets, move a child's camera-path
// segment, play a cinematic through a list of targets and swap the duel's backgrounds.
#include <vector>

#include "engine/object/ref.h"
#include "game/camera/follow/cinematic_target.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class BackgroundFish;
class CameraAgent;
class Camera_Path_Point;
class CharacterControler;
class Monster;
class Pelvorn;
class PelvornCinematics;

class GA_Set_Current_Camera : public GameplayAction {
public:
    engine::Ref<Pelvorn> targetCamera;
    bool setItAs2dCamera = false;  // both children follow it from now on

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targetCamera", targetCamera);
        v("setItAs2dCamera", setItAs2dCamera);
    }
    void PerformedAction() override;
};

class GA_Set_Camera_To_Target : public GameplayAction {
public:
    engine::Ref<Pelvorn> cameraToSet;
    engine::Ref<CharacterControler> target;
    bool insteadRemoveAllTargets = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("cameraToSet", cameraToSet);
        v("target", target);
        v("insteadRemoveAllTargets", insteadRemoveAllTargets);
    }
    void PerformedAction() override;
};

class GA_Camera_Change : public GameplayAction {
public:
    engine::Ref<Camera_Path_Point> toPoint;
    engine::Ref<CameraAgent> agent;  // none: the controlled child's

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("toPoint", toPoint);
        v("agent", agent);
    }
    void PerformedAction() override;
};

class GA_FocusCinematicTarget : public GameplayAction {
public:
    std::vector<CinematicTarget> targets;
    bool forceStopPrevious = false;
    bool useLetterbox = true;
    bool waitForInputBetweenTargets = false;
    engine::Ref<PelvornCinematics> cinematics;  // the leading camera's, taken at each use

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targets", targets);
        v("forceStopPrevious", forceStopPrevious);
        v("useLetterbox", useLetterbox);
        v("waitForInputBetweenTargets", waitForInputBetweenTargets);
    }
    void PerformedAction() override;

private:
    bool warned_ = false;
};

// Shows the first or the second background of the caller's duel fish.
class GA_Check_Background : public GameplayAction {
public:
    engine::Ref<Monster> monster;  // the duel's fish; the caller's own fish is the one switched

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("monster", monster);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
