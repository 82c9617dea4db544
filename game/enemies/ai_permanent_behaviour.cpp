/*
 * Turns an enemy's kind into the reaction state its machine runs, and saves and restores the
 * settings around it. StartBehaviour remembers the enemy, builds the state for BehaveLike and
 * hands it to the machine. A restore overwrites the settings and then goes through StartBehaviour
 * again, so the installed state follows the restored kind.
 */
#include "game/enemies/ai_permanent_behaviour.h"

#include <memory>

#include "game/enemies/ai_perma_states.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct AI_PermanentBehaviour_SaveParams {
    int BehaveLike = 0;
    bool agressive = false;
    bool reactOnlyToRed = false;
    bool canBeTired = false;
    float timeToTire = 0;
    template <class V> void SaveFields(V& v) {
        v("BehaveLike", BehaveLike);
        v("agressive", agressive);
        v("reactOnlyToRed", reactOnlyToRed);
        v("canBeTired", canBeTired);
        v("timeToTire", timeToTire);
    }
};

}  // namespace

std::string AI_PermanentBehaviour::ProcessSave() {
    return RecordText(AI_PermanentBehaviour_SaveParams{static_cast<int>(BehaveLike), agressive, reactOnlyToRed,
                                                       canBeTired, timeToTire});
}

// The record starts from the current settings, and the members are written only after the text has
// been read, so empty or unreadable text changes nothing and restarts nothing.
void AI_PermanentBehaviour::RestoreFromSave(const std::string& savedData) {
    AI_PermanentBehaviour_SaveParams r{static_cast<int>(BehaveLike), agressive, reactOnlyToRed, canBeTired, timeToTire};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_PermanentBehaviour")) return;
    BehaveLike = static_cast<BehaveType>(r.BehaveLike);
    agressive = r.agressive;
    reactOnlyToRed = r.reactOnlyToRed;
    canBeTired = r.canBeTired;
    timeToTire = r.timeToTire;
    // With no enemy remembered yet, this returns without installing anything; the restored
    // settings then take effect at the next start.
    StartBehaviour(currentController.get());
}

// A non-null `c` is remembered even if it has no state machine and nothing can be installed; null
// falls back to the enemy remembered before.
void AI_PermanentBehaviour::StartBehaviour(EnemyController* c) {
    if (c) currentController = c;
    EnemyController* enemy = currentController.get();
    if (!enemy || !enemy->stateMachine) return;
    EnemySenses* senses = enemy->senses.get();
    StatePtr<EnemyController> state;
    switch (BehaveLike) {
    case BehaveType::Civilian:
        state = std::make_shared<AI_PermaState_Civillian>(this);
        break;
    case BehaveType::Policeman:
    case BehaveType::DeepPoliceman:
        // Both armed kinds share one state class, so this flag is what sets them apart:
        // AI_State_Arrest reads it to decide whether to aim before the warning. Each branch writes
        // it, so changing a Soldier into a Policeman clears it.
        if (senses) senses->hasLongRangeGun = false;
        state = std::make_shared<AI_PermaState_Soldier>(this);
        break;
    case BehaveType::Soldier:
    case BehaveType::DeepSoldier:
        if (senses) senses->hasLongRangeGun = true;
        state = std::make_shared<AI_PermaState_Soldier>(this);
        break;
    case BehaveType::Dancer:
        state = std::make_shared<AI_PermaState_Dancer>(this);
        break;
    case BehaveType::Drone:
        state = std::make_shared<AI_PermaState_Drone>(this);
        break;
    default:
        return;  // None and unknown kinds keep the state installed before
    }
    enemy->stateMachine->SetPermanentState(std::move(state));
}

}  // namespace tavlin
