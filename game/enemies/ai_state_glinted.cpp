/*
 * Freezes an enemy while holding the state it interrupted. EnterState takes the time-out's order
 * and running flag and locks the state; ExitState writes both back. A restore takes another path:
 * RestoreFromSave sets restored_, EnterState then skips the capture, and the next ExecuteState
 * unlocks and returns the held state.
 */
#include "game/enemies/ai_state_glinted.h"

#include <memory>

#include "game/characters/character_motor.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_held_state.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct GlintedSaveParams {
    std::string currentMachineStateName;
    std::string currentMachineStateSave;
    template <class V> void SaveFields(V& v) {
        v("currentMachineStateName", currentMachineStateName);
        v("currentMachineStateSave", currentMachineStateSave);
    }
};

}  // namespace

StatePtr<EnemyController> AI_State_Glinted::EnterState(EnemyController& enemy) {
    owner = &enemy;
    if (restored_) return nullptr;
    // Both values are read before StopTimeOutCountDown, so they show the time-out as it was before
    // the stop.
    beha = enemy.timeOutBehave.get();
    useTm = enemy.useTmCoroutine;
    enemy.StopTimeOutCountDown();
    canChangeFrom = false;
    return nullptr;
}

void AI_State_Glinted::StartGlintAnimation() {
    EnemyController* enemy = owner.get();
    if (!enemy) return;
    RenewEnemyAnimationRequest(glint_, FindEnemyAnimation(*enemy, "glint"), true, false);
    PlayEnemyAnimation(*enemy, glint_);
}

StatePtr<EnemyController> AI_State_Glinted::ExecuteState(EnemyController& enemy) {
    if (CharacterMotor* motor = enemy.motor.get()) motor->Zero_Speed();
    if (!restored_) return nullptr;
    // Cleared so that a later entry of this same object captures the time-out and locks as usual.
    restored_ = false;
    canChangeFrom = true;
    if (currentMachineState) return currentMachineState;
    return std::make_shared<AI_State_Idle>();
}

StatePtr<EnemyController> AI_State_Glinted::ExitState(EnemyController& enemy) {
    // The count-down resumes where it stood.
    enemy.timeOutBehave = beha.get();
    enemy.useTmCoroutine = useTm;
    return nullptr;
}

std::string AI_State_Glinted::ProcessSave() {
    HeldStateText held = SaveHeldState(currentMachineState);
    return RecordText(GlintedSaveParams{held.name, held.save});
}

void AI_State_Glinted::RestoreFromSave(const std::string& savedData) {
    // Set before the record is read, so an empty or unreadable one still ends the state at its
    // first step.
    restored_ = true;
    GlintedSaveParams r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Glinted")) return;
    currentMachineState = RestoreHeldState(r.currentMachineStateName, r.currentMachineStateSave);
}

}  // namespace tavlin
