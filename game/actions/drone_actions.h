#pragma once
// Scripted orders to drones: move to a position or a route point, play an animation, switch on
// or off, reset or replace the radar's parameters, and order the guards near a drone.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/characters/animation_data.h"
#include "game/enemies/drones/drone_radar.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class AI_Behaviour;
class DroneController;
class DronePoint;

class GA_MoveDrone : public GameplayAction {
public:
    engine::Ref<DroneController> controler;
    engine::Ref<DronePoint> nextPoint;
    bool nextPositionIsRelative = true;  // from this action's position
    engine::Vector3 nextPosition;
    // Drone states, by exact class, in which a drone set to ignore scripts is left alone.
    std::vector<std::string> chaseStates{"DroneState_ChaseAttack", "DroneState_ChaseSuccess", "DroneState_Follow",
                                         "DroneState_Arrest"};

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("controler", controler);
        v("nextPoint", nextPoint);
        v("nextPositionIsRelative", nextPositionIsRelative);
        v("nextPosition", nextPosition);
        v("chaseStates", chaseStates);
    }
    void PerformedAction() override;
};

class GA_SetDroneAnimation : public GameplayAction {
public:
    bool overrideAnim = false;
    bool setAnimationStateForDrone = false;
    bool loop = true;
    AnimAndSoundData animationToPlay;  // set when it names an animation
    engine::Ref<GameplayAction> onAnimationStart, onAnimationEnd;
    engine::Ref<DroneController> droneController;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("overrideAnim", overrideAnim);
        v("setAnimationStateForDrone", setAnimationStateForDrone);
        v("loop", loop);
        v("animationToPlay", animationToPlay);
        v("onAnimationStart", onAnimationStart);
        v("onAnimationEnd", onAnimationEnd);
        v("droneController", droneController);
    }
    void PerformedAction() override;
};

class GA_SetDroneWaypoint : public GameplayAction {
public:
    engine::Ref<DroneController> droneController;
    engine::Ref<DronePoint> gotoPoint;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("droneController", droneController);
        v("gotoPoint", gotoPoint);
    }
    void PerformedAction() override;
};

class GA_ResetDroneAnimationOverride : public GameplayAction {
public:
    engine::Ref<DroneController> droneController;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("droneController", droneController);
    }
    void PerformedAction() override;
};

class GA_ResetDroneRadar : public GameplayAction {
public:
    engine::Ref<DroneRadar> targetRadar;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targetRadar", targetRadar);
    }
    void PerformedAction() override;
};

// Puts the whole record in use; it does not consult the record's flags.
class GA_DronesRadarOverride : public GameplayAction {
public:
    engine::Ref<DroneRadar> targetRadar;
    OverrideDroneRadarParams setParams;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targetRadar", targetRadar);
        v("setParams", setParams);
    }
    void PerformedAction() override;
};

class GA_ActivateDisactivateDrone : public GameplayAction {
public:
    bool activeDrone = false;
    engine::Ref<DroneController> targetControler;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("activeDrone", activeDrone);
        v("targetControler", targetControler);
    }
    void PerformedAction() override;
};

class GA_SetBehaviourFromDrone : public GameplayAction {
public:
    engine::Ref<DroneController> droneTarget;  // none: the one on this object, kept
    float distanceToCheck = 10;
    engine::Ref<AI_Behaviour> behaviourToSet;
    engine::Ref<GameplayAction> actionToApply;
    bool goToSearchState = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("droneTarget", droneTarget);
        v("distanceToCheck", distanceToCheck);
        v("behaviourToSet", behaviourToSet);
        v("actionToApply", actionToApply);
        v("goToSearchState", goToSearchState);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
