#pragma once
// Two ways a drone catches a child. An Arrest drone that spots a child stops, keeps its cone
// on the child and sets it on fire, which ends the attempt. Attack drones, spawned in waves
// during the scooter ride, fly a row of waypoints to a waiting place, wait, then chase a
// moving target close above the ground until their radar spots a child; the success burns the
// scooter and both children.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/drones/count_down.h"

namespace tavlin {

class AttackDronesSpawner;
class CharacterControler;

// One wave record: the approach, the wait and the attack run of one drone.
struct DroneChaseAttackData {
    float delay = 0;         // seconds from leaving the queue to the spawn
    float heightAbove = 0;   // kept above the ground on the attack run
    std::vector<engine::Ref<engine::Transform>> waitWaypoints;
    float waitTime = 0;
    engine::Ref<engine::Transform> attackTransform;
    float speedOfApproachWait = 0;
    float speedofAttack = 0;
    engine::Ref<AttackDronesSpawner> spawner;
    bool useFastAnimation = false;

    template <class V> void Fields(V& v) {
        v("delay", delay);
        v("heightAbove", heightAbove);
        v("waitWaypoints", waitWaypoints);
        v("waitTime", waitTime);
        v("attackTransform", attackTransform);
        v("speedOfApproachWait", speedOfApproachWait);
        v("speedofAttack", speedofAttack);
        v("spawner", spawner);
        v("useFastAnimation", useFastAnimation);
    }
};

// The attack states save no text; one restored by name has no wave record and hands on to
// idle at its first step.
class DroneAttackState : public State<DroneController>, public ISaveState {
public:
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}
};

class DroneState_MoveToAttackPosition : public DroneAttackState {
public:
    DroneState_MoveToAttackPosition() = default;
    explicit DroneState_MoveToAttackPosition(DroneChaseAttackData data) : data(std::move(data)) {}
    std::optional<DroneChaseAttackData> data;
    int wpIdx = 0;
    StatePtr<DroneController> ExecuteState(DroneController& drone) override;
};

class DroneState_PrepareToAttack : public DroneAttackState {
public:
    DroneState_PrepareToAttack() = default;
    explicit DroneState_PrepareToAttack(DroneChaseAttackData data);
    std::optional<DroneChaseAttackData> data;
    float currentWaitTime = 0;  // carried
    CountDown countDown;
    bool locked = false;
    StatePtr<DroneController> ExecuteState(DroneController& drone) override;

private:
    AnimationRequest attack_;
};

class DroneState_ChaseAttack : public DroneAttackState {
public:
    DroneState_ChaseAttack() = default;
    explicit DroneState_ChaseAttack(DroneChaseAttackData data) : data(std::move(data)) {}
    std::optional<DroneChaseAttackData> data;
    bool catchedObject = false;
    StatePtr<DroneController> EnterState(DroneController& drone) override;
    StatePtr<DroneController> ExecuteState(DroneController& drone) override;
    StatePtr<DroneController> ExitState(DroneController& drone) override;
    void SensesHandler(CharacterControler* child);

private:
    int token_ = 0;
    bool listening_ = false;
};

// Waits for the boy to ride the two-person scooter, then burns it and both children once.
class DroneState_ChaseSuccess : public DroneAttackState {
public:
    // The scooter the boy rides on the two-person ride, or none while he does not; the ride
    // fills it in. Without it the state waits.
    static inline std::function<engine::GameObject*(const CharacterControler& boy)> scooterOfRide;

    bool done = false;
    StatePtr<DroneController> ExecuteState(DroneController& drone) override;
};

class DroneState_Arrest : public State<DroneController>, public ISaveState {
public:
    DroneState_Arrest() = default;
    explicit DroneState_Arrest(CharacterControler* toFollow);
    engine::Ref<CharacterControler> toFollow;
    bool lastRadarMovement = false;

    StatePtr<DroneController> EnterState(DroneController& drone) override;
    StatePtr<DroneController> ExecuteState(DroneController& drone) override;
    StatePtr<DroneController> ExitState(DroneController& drone) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    bool restored_ = false;  // made by a restore: hands on to idle, burns nobody again
    AnimationRequest alarm_;
};

}  // namespace tavlin
