#pragma once
// DroneController: the root of every drone. It owns the drone's state machine and ties the
// helm, the radar and the animation layer of its object together; each frame it steps the
// states, the radar and the helm, in that order, then keeps the flight sound in step with the
// leading camera. Route points name what a drone does where (PickStateForPoint).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/core/state_cache.h"
#include "game/core/state_machine.h"
#include "game/debug/debug_gui_registration.h"
#include "game/enemies/drones/drone_helm.h"
#include "game/enemies/drones/drone_points.h"
#include "game/enemies/drones/drone_radar.h"

namespace tavlin {

class Animations;
class DroneController;
class DronePoint;

// Drones that wait for each other at the ends of their patrol legs; the last to arrive
// releases them all in the same call.
class Drone_SynchAtPoints : public engine::Behaviour {
public:
    struct DroneSynch {
        engine::Ref<DroneController> drone;
        bool waiting = false;
        std::function<void()> callback;  // run on release
    };
    std::vector<engine::Ref<DroneController>> drones;  // authored
    std::vector<DroneSynch> synchs;                    // one per drone, in that order

    template <class V> void Fields(V& v) { v("drones", drones); }

    void SetWait(const DroneController* drone, std::function<void()> callback);
    void Release();
    // Clears the waiting flag of the first entry of that drone.
    void ResetWait(const DroneController* drone);

    void Awake() override;
};

class DroneController : public engine::Behaviour {
public:
    enum class DroneType : int { Follow = 0, Arrest = 1 };

    static constexpr const char* startSoundEvent = "Play_dron_fly";
    static constexpr const char* endSoundEvent = "Stop_drone_flying";
    static constexpr const char* rptcName = "dron_speed";
    static constexpr float kSoundScreenShare = 0.75f;

    DroneType droneType = DroneType::Follow;
    engine::Ref<DroneHelm> helm;
    engine::Ref<DroneRadar> radar;
    std::unique_ptr<StateMachine<DroneController>> stateMachine;
    engine::Ref<DronePoint> startPoint;
    engine::Ref<Animations> animator;
    bool startInactive = false;
    bool isPlayingSound = false;
    bool canBeDestroyed = false;
    bool overideAnimation = false;
    float followThroughTime = 0;
    engine::Ref<Drone_SynchAtPoints> synch;
    bool synchDrone = false;
    bool startPassed = false;
    bool chaseIgnoreGA = false;
    StateCache<DroneController> states;  // the route states, handed out again

    template <class V> void Fields(V& v) {
        v("droneType", droneType);
        v("startPoint", startPoint);
        v("startInactive", startInactive);
        v("canBeDestroyed", canBeDestroyed);
        v("followThroughTime", followThroughTime);
        v("chaseIgnoreGA", chaseIgnoreGA);
    }

    bool shouldPlaySound() const { return shouldPlaySound_; }
    void PlaySound() { shouldPlaySound_ = true; }

    // What a drone does when created: a new empty machine, its animation layer, helm and
    // radar from its own object, the radar's self-stepping off. A drone whose object was never
    // active gets it from its checkpoint record.
    void Setup();
    void ActivateDrone(bool val);
    StatePtr<DroneController> PickStateForPoint(DronePoint* point);
    void SetBaseAnimation();
    void SetToSynch(Drone_SynchAtPoints* s);
    // The current state's class name ("" with none).
    std::string StateLabel() const;
    // The flight sound: on within three quarters of a screen width of the leading camera.
    void UpdateSound();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine StartSequence();
    void OnGuiFunction();

    bool shouldPlaySound_ = false;
    DebugGuiRegistration debugLabel_;
    std::string logLine_;  // the state-change line, made in kept storage
};

}  // namespace tavlin
