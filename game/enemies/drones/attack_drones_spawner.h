#pragma once
// AttackDronesSpawner: releases attack drones one after another from a queue of wave records.
// Each record waits its delay, then a copy of the drone template appears at the spawn point
// and starts its attack chain toward the spawner's target. Key N asks for the next drone, in
// every build. A checkpoint restore destroys the drones it made; the queue only shrinks.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/animation/skeleton_utility_bone.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"
#include "game/enemies/drones/count_down.h"
#include "game/enemies/drones/drone_attack_states.h"

namespace tavlin {

class DroneController;

class AttackDronesSpawner : public engine::Behaviour, public ISaveState {
public:
    std::vector<DroneChaseAttackData> attackdata;
    std::deque<DroneChaseAttackData> dataQueue;
    engine::Ref<engine::Transform> spawnPosition;
    engine::Ref<engine::Transform> attackTarget;
    engine::Ref<engine::GameObject> droneTemplate;
    std::vector<engine::Ref<engine::GameObject>> spawnedDrones;
    bool spawnWholeQueue = true;
    std::optional<CountDown> countDown;

    template <class V> void Fields(V& v) {
        v("attackdata", attackdata);
        v("spawnPosition", spawnPosition);
        v("attackTarget", attackTarget);
        v("droneTemplate", droneTemplate);
        v("spawnWholeQueue", spawnWholeQueue);
    }

    void SpawnNextDrone();
    virtual DroneController* Spawn(DroneChaseAttackData data);
    std::string ProcessSave() override { return "Nothing"; }
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;
    void Update() override;

private:
    // Ticks the pending spawn; a new one set up by its alarm replaces it only afterwards.
    void StepCountDown();
    std::optional<DroneChaseAttackData> pending_;
};

// A piece of a drone's skeleton that, on a scripted signal, leaves the skeleton and plays on
// its own animator.
class OverRideDronProtocolZeta : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonUtilityBone> bone;  // the bone follower on the same object

    template <class V> void Fields(V&) {}

    void StartOverRideProtocolZeta();
    void Start() override;
};

}  // namespace tavlin
