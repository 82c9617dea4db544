/*
 * Turns a queue of wave records into attack drones, one at a time. SpawnNextDrone takes the front
 * record and starts its delay, StepCountDown waits it out, and Spawn makes the drone and, with
 * spawnWholeQueue set, asks for the next record, so one call sets off the whole chain. At most one
 * record is pending at a time. A small second type detaches a skeleton piece and lets it animate
 * alone.
 */
#include "game/enemies/drones/attack_drones_spawner.h"

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_utility_bone.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/scene/prefab.h"
#include "game/enemies/drone_controller.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

void AttackDronesSpawner::Awake() { dataQueue.assign(attackdata.begin(), attackdata.end()); }

void AttackDronesSpawner::SpawnNextDrone() {
    if (dataQueue.empty()) return;
    // A pending record that has not spawned yet is given up for the next one.
    pending_ = dataQueue.front();
    dataQueue.pop_front();
    // No alarm callback is given because StepCountDown acts on the result of Tick. With a delay of
    // 2 and frames of 0.5 the fourth tick is the one that spawns.
    countDown.emplace(pending_->delay, std::initializer_list<CountDown::AlarmDelegate>{});
}

void AttackDronesSpawner::StepCountDown() {
    if (!countDown || !countDown->Tick(engine::Time::deltaTime())) return;
    // A record with no delay is spawned one tick after the one before it, not dropped.
    countDown.reset();
    if (!pending_) return;
    // The record is moved out and both optionals are emptied before Spawn, because Spawn may set
    // up the next record in them; clearing them afterwards would lose that drone.
    DroneChaseAttackData due = std::move(*pending_);
    pending_.reset();
    Spawn(std::move(due));
}

void AttackDronesSpawner::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    // Stepped before the key is read, so a record that falls due in this frame is spawned before N
    // can displace it.
    StepCountDown();
    if (engine::Input::GetKeyDown(engine::KeyCode::N)) SpawnNextDrone();
}

DroneController* AttackDronesSpawner::Spawn(DroneChaseAttackData data) {
    data.spawner = this;
    data.attackTransform = attackTarget;
    engine::Transform* at = spawnPosition.get();
    engine::GameObject* original = droneTemplate.get();
    if (!at || !original) return nullptr;
    if (engine::CopyHoldsCopier(original, gameObject())) {
        engine::Log::Error(gameObject()->name() + ": the drone template holds the spawner itself; no drone is spawned");
        return nullptr;
    }
    engine::Vector3 p = at->position();
    // The shift is written back to the spawn point and adds up: from z 0, the first three drones
    // appear at 0.01, 0.02 and 0.03, so no two share a depth.
    p.z += 0.01f;
    at->SetPosition(p);
    engine::GameObject* copy = engine::Instantiate(original, p, engine::Quaternion::identity());
    if (!copy) return nullptr;
    copy->SetName("Spawned Bot");
    copy->SetLayer(at->gameObject()->layer());
    copy->SetActive(true);
    DroneController* drone = copy->GetComponent<DroneController>();
    if (drone) {
        drone->canBeDestroyed = true;
        drone->ActivateDrone(true);
        drone->transform()->SetPosition(p);
        if (drone->helm) drone->helm->mainPosition = p;
        // Setup makes a new empty machine, so it runs only when activation has not already led to
        // one.
        if (!drone->stateMachine) drone->Setup();
        drone->stateMachine->ForceState(std::make_shared<DroneState_MoveToAttackPosition>(data));
    }
    spawnedDrones.emplace_back(copy);
    if (spawnWholeQueue) SpawnNextDrone();
    return drone;
}

void AttackDronesSpawner::RestoreFromSave(const std::string&) {
    for (auto it = spawnedDrones.rbegin(); it != spawnedDrones.rend(); ++it)
        if (engine::GameObject* d = it->get()) engine::Destroy(d);
    spawnedDrones.clear();
}

// ---- OverRideDronProtocolZeta ----

void OverRideDronProtocolZeta::Start() { bone = GetComponent<engine::SkeletonUtilityBone>(); }

void OverRideDronProtocolZeta::StartOverRideProtocolZeta() {
    if (engine::SkeletonUtilityBone* b = bone.get()) b->mode = engine::BoneUtilityMode::Override;
    engine::Transform* parent = transform()->parent();
    if (parent)
        if (auto* parentBone = parent->GetComponent<engine::SkeletonUtilityBone>())
            parentBone->mode = engine::BoneUtilityMode::Override;
    // Detaching comes after the parent's bone has been switched, since the parent can no longer be
    // reached from here afterwards.
    transform()->SetParent(nullptr, true);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

}  // namespace tavlin
