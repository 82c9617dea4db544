#pragma once
// AI_State_Drone_Chase and AI_State_Drone_Chase_Phase2: an enemy racing after the boy along
// the stage's rows at a speed set straight into its motor. Once less than 5 units behind him
// (or anywhere ahead) it keeps switching itself onto his row: its object, its stone checker
// and its sight move to his layer. Phase one holds 33.5 every step; phase two sets 30, then 50
// after 3 seconds. Both save phase two's record.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class EnemyController;

class DroneChaseState : public State<EnemyController>, public ISaveState {
public:
    static constexpr float kCatchUpDistance = 5;

    DroneChaseState() = default;
    explicit DroneChaseState(engine::GameObject* stoneChecker) : stoneChecker(stoneChecker) {}

    engine::Ref<engine::GameObject> stoneChecker;
    float distanceX = 0;  // the boy's x minus the enemy's at entry

    void ChangeLayer(EnemyController& enemy, int layer);
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

protected:
    // At entry: onto the boy's row.
    void Enter(EnemyController& enemy);
    // Onto the boy's row when close behind him or ahead.
    void FollowRow(EnemyController& enemy);
};

class AI_State_Drone_Chase : public DroneChaseState {
public:
    static constexpr float kSpeed = 33.5f;
    using DroneChaseState::DroneChaseState;
    StatePtr<EnemyController> EnterState(EnemyController& enemy) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& enemy) override;
};

class AI_State_Drone_Chase_Phase2 : public DroneChaseState {
public:
    static constexpr float kStartSpeed = 30;
    static constexpr float kLaterSpeed = 50;
    static constexpr float kSpeedUpAfter = 3;  // seconds
    using DroneChaseState::DroneChaseState;
    StatePtr<EnemyController> EnterState(EnemyController& enemy) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& enemy) override;
    // Stops the speed routine, which would otherwise go on changing the speed of a later state.
    StatePtr<EnemyController> ExitState(EnemyController& enemy) override;

private:
    engine::RoutineHandle speedRoutine_;
};

}  // namespace tavlin
