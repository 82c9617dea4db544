/*
 * Holds an enemy still while a child plays the dance minigame, then hands control back to the
 * state that was interrupted. EnterState faces the child and starts the minigame, giving it a weak
 * reference to this state. Finish only sets flags, and the next ExecuteState makes the actual
 * change.
 */
#include "game/enemies/ai_state_dance.h"

#include "game/character_states/state_dance.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ai_perma_states.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_held_state.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

// The interrupted state is stored as a name and its own saved text, so one record nests inside the
// other.
struct DanceSaveParams {
    StringTouple target;
    std::string lastStateName;
    std::string lastStateSave;
    template <class V> void SaveFields(V& v) {
        v("target", target);
        v("lastStateName", lastStateName);
        v("lastStateSave", lastStateSave);
    }
};

}  // namespace

AI_State_Dance::AI_State_Dance(std::shared_ptr<AI_PermaState_Dancer> aI_PermaState_Dancer,
                               CharacterControler* characterControler, StatePtr<EnemyController> currentMachineState)
    : target(characterControler),
      lastState(std::move(currentMachineState)),
      aI_PermaState_Dancer(std::move(aI_PermaState_Dancer)) {}

StatePtr<EnemyController> AI_State_Dance::EnterState(EnemyController& enemy) {
    owner = &enemy;
    PlayEnemyAnimation(enemy, EnemyAnimationRequest(FindEnemyAnimation(enemy, "mierzeniePrzod"), false, false));
    CharacterControler* child = target.get();
    if (!child) return nullptr;
    const float x = enemy.transform()->position().x;
    const float childX = child->transform()->position().x;
    const bool right = enemy.isGoingRight();
    // Flips when the child is behind: facing right at x 5 with the child at 2 turns the enemy
    // round. Equal positions leave it as it is.
    if ((right && x > childX) || (!right && x < childX)) enemy.Flip();
    if (!child->myState.isRed) return lastState;
    // The reference is weak, so the minigame does not keep this state alive by it. It is empty
    // unless a shared_ptr already owns this state, so the state must be created through one.
    if (child->stateMachine) child->stateMachine->SwitchState(std::make_shared<State_Dance>(weak_from_this()));
    return nullptr;
}

StatePtr<EnemyController> AI_State_Dance::ExecuteState(EnemyController& enemy) {
    if (CharacterMotor* motor = enemy.motor.get()) motor->Zero_Speed();
    // A restored dance whose child is gone has nothing to wait for.
    if (!finished && target) return nullptr;
    // Without an interrupted state to return to, the enemy falls back to a new idle.
    return lastState ? lastState : std::make_shared<AI_State_Idle>();
}

void AI_State_Dance::Finish() {
    // Set before the dancer is looked up, so the dance ends even when no dancer state is found.
    finished = true;
    std::shared_ptr<AI_PermaState_Dancer> dancer = aI_PermaState_Dancer;
    // A restored dance has no dancer, as the record does not hold it, so it is taken from the
    // machine. The cast gives null if the persistent state is of another kind.
    if (!dancer && machine) dancer = std::dynamic_pointer_cast<AI_PermaState_Dancer>(machine->persistentState());
    if (!dancer) return;
    aI_PermaState_Dancer = dancer;
    dancer->alreadyDanced = true;
}

std::string AI_State_Dance::ProcessSave() {
    HeldStateText held = SaveHeldState(lastState);
    return RecordText(DanceSaveParams{IdOf(target.get()), held.name, held.save});
}

void AI_State_Dance::RestoreFromSave(const std::string& savedData) {
    DanceSaveParams r;
    // An empty or damaged record changes nothing, so the target and the held state stay as they
    // were.
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Dance")) return;
    target = r.target.IsNull() ? nullptr : Resolve<CharacterControler>(r.target);
    lastState = RestoreHeldState(r.lastStateName, r.lastStateSave);
}

}  // namespace tavlin
