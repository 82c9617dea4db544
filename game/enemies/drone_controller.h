#pragma once
// DroneController: a flying drone. So far what a checkpoint saves and restores: its state
// machine and its set-up (machine, helm, radar), and the waypoint synchroniser it waits in.
#include <memory>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/state_machine.h"

namespace tavlin {

// The drone's steering; the drone logic fills it.
class DroneHelm : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};

// The drone's sight; the drone updates it itself (automaticUpdate off after the set-up).
class DroneRadar : public engine::Behaviour {
public:
    bool automaticUpdate = true;
    template <class V> void Fields(V& v) { v("automaticUpdate", automaticUpdate); }
};

class DroneController;

// Drones that wait for each other at shared waypoints.
class Drone_SynchAtPoints : public engine::Behaviour {
public:
    struct Entry {
        engine::Ref<DroneController> drone;
        bool waiting = false;
    };
    std::vector<Entry> drones;

    template <class V> void Fields(V&) {}

    // Clears the waiting flag of that drone.
    void ResetWait(const DroneController* drone);
};

class DroneController : public engine::Behaviour {
public:
    std::unique_ptr<StateMachine<DroneController>> stateMachine;
    engine::Ref<DroneHelm> helm;
    engine::Ref<DroneRadar> radar;
    engine::Ref<Drone_SynchAtPoints> synch;  // authored; none for a drone that waits for nobody

    template <class V> void Fields(V& v) { v("synch", synch); }

    // What a drone does when created: a new empty machine, its helm and radar from its own
    // object, the radar's automatic update off. A drone whose object was never active gets it
    // from its checkpoint record.
    void Setup();

    void Awake() override { Setup(); }
};

}  // namespace tavlin
