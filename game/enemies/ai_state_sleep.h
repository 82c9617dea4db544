#pragma once
// AI_State_Sleep: the enemy sleeps, with the sleep order's cloud of particles above it, until a
// noise or a stone wakes it (the reaction table). AI_State_WokenUp: the startled waking, which
// reports every child in sight as spotted and falls asleep again after a while.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class AI_Behaviour_Sleep;
class EnemyController;

class AI_State_Sleep : public State<EnemyController>, public ISaveState {
public:
    AI_State_Sleep() = default;
    AI_State_Sleep(float timeToSleepAgain, AI_Behaviour_Sleep* sleep, engine::Vector3 offset);

    float timeToSleepAgain = 0;             // seconds a waking lasts
    engine::Ref<AI_Behaviour_Sleep> sleep;  // the order: particles template and live copy
    engine::Vector3 offset;                 // the particles' place relative to the enemy
    engine::Ref<engine::GameObject> parent; // the particles' container

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: timeToSleepAgain, zzz (the order), offset.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void ShowParticles(EnemyController& owner);
};

class AI_State_WokenUp : public State<EnemyController>, public ISaveState {
public:
    AI_State_WokenUp() = default;
    AI_State_WokenUp(float timeToSleepAgain, AI_Behaviour_Sleep* sleep, engine::Vector3 offset);

    float timeToSleepAgain = 0;
    float timeC = 0;  // seconds since waking
    engine::Ref<AI_Behaviour_Sleep> sleep;
    engine::Vector3 offset;

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;

    // Keys as the sleeping state's: timeToSleepAgain, zzz, offset.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    AnimationRequest surprise_;
};

}  // namespace tavlin
