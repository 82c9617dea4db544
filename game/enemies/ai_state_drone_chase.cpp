/*
 * Puts a chasing enemy on the boy's layer and drives its motor speed. Both states share Enter and
 * FollowRow, which go through ChangeLayer so that body, stone checker and sight change together.
 * The first state writes its speed on each step; the second leaves speed to a routine started at
 * entry and stopped at exit. The stone checker is saved as an ID and looked up again on restore.
 */
#include "game/enemies/ai_state_drone_chase.h"

#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct AI_State_Drone_Chase_Phase2_SaveParams {
    bool follow = false;
    StringTouple stoneChecker = StringTouple::Empty;
    template <class V> void SaveFields(V& v) {
        v("follow", follow);
        v("stoneChecker", stoneChecker);
    }
};

// The motor is tested again after the wait, since it may have been destroyed during those seconds.
engine::Routine DroneChaseSpeedUp(engine::Ref<CharacterMotor> motor) {
    if (motor) motor->SetCurrentSpeed(AI_State_Drone_Chase_Phase2::kStartSpeed);
    co_await engine::WaitForSeconds{AI_State_Drone_Chase_Phase2::kSpeedUpAfter};
    if (motor) motor->SetCurrentSpeed(AI_State_Drone_Chase_Phase2::kLaterSpeed);
}

}  // namespace

void DroneChaseState::ChangeLayer(EnemyController& enemy, int layer) {
    enemy.gameObject()->SetLayer(layer);
    if (engine::GameObject* checker = stoneChecker.get()) checker->SetLayer(layer);
    // The mask is replaced, not added to, so it holds just this one layer: layer 9 gives 1 << 9 =
    // 512. The layer must be 0 to 31 for the shift to be defined.
    if (EnemySenses* senses = enemy.senses.get()) senses->seeingMask = 1u << layer;
}

void DroneChaseState::Enter(EnemyController& enemy) {
    const CharacterControler* boy = CharacterControler::boy.get();
    if (!boy) return;
    distanceX = boy->transform()->position().x - enemy.transform()->position().x;
    ChangeLayer(enemy, boy->gameObject()->layer());
}

void DroneChaseState::FollowRow(EnemyController& enemy) {
    const CharacterControler* boy = CharacterControler::boy.get();
    if (!boy) return;
    // Signed, not absolute: with the enemy at x 100, a boy at 104 (4) or at 90 (-10) triggers the
    // switch, while one at 106 (6) does not.
    if (boy->transform()->position().x - enemy.transform()->position().x < kCatchUpDistance)
        ChangeLayer(enemy, boy->gameObject()->layer());
}

std::string DroneChaseState::ProcessSave() {
    const engine::GameObject* checker = stoneChecker.get();
    return RecordText(AI_State_Drone_Chase_Phase2_SaveParams{false, checker ? IdOf(checker->transform()) : StringTouple::Empty});
}

void DroneChaseState::RestoreFromSave(const std::string& savedData) {
    AI_State_Drone_Chase_Phase2_SaveParams r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Drone_Chase_Phase2")) return;
    engine::Transform* t = r.stoneChecker.IsNull() ? nullptr : Resolve<engine::Transform>(r.stoneChecker);
    stoneChecker = t ? t->gameObject() : nullptr;
}

StatePtr<EnemyController> AI_State_Drone_Chase::EnterState(EnemyController& enemy) {
    Enter(enemy);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Drone_Chase::ExecuteState(EnemyController& enemy) {
    FollowRow(enemy);
    if (CharacterMotor* motor = enemy.motor.get()) motor->SetCurrentSpeed(kSpeed);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Drone_Chase_Phase2::EnterState(EnemyController& enemy) {
    Enter(enemy);
    // A routine left from an earlier entry would set its later speed in the middle of the new run,
    // so it is stopped first.
    enemy.StopRoutine(speedRoutine_);
    speedRoutine_ = enemy.StartRoutine(DroneChaseSpeedUp(enemy.motor));
    return nullptr;
}

StatePtr<EnemyController> AI_State_Drone_Chase_Phase2::ExecuteState(EnemyController& enemy) {
    FollowRow(enemy);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Drone_Chase_Phase2::ExitState(EnemyController& enemy) {
    enemy.StopRoutine(speedRoutine_);
    return nullptr;
}

}  // namespace tavlin
