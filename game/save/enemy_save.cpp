/*
 * Takes a snapshot of an enemy's facing, time-out values, activity, aim and states, and puts it
 * back in an order that matters. The capture turns live objects into table ids, and state objects
 * into pairs of name and text. The restore sets the plain values first, then activity and aim, and
 * only for an enemy active in the hierarchy goes on to calm the senses and rebuild the states.
 */
#include "game/save/enemy_save.h"

#include "engine/core/log.h"
#include "game/core/state_registry.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/karabin_aim.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/senses_alert.h"
#include "game/save/record_ids.h"

namespace tavlin {
namespace {

// Saving and restoring look alike, so an aim on a child object is read and written the same.
KarabinAim* RifleAimOf(const EnemyController& enemy) { return enemy.GetComponentInChildren<KarabinAim>(); }

}  // namespace

EnemySave::EnemySave(EnemyController* enemy, const std::string& gosId, const std::string& id) {
    (void)gosId, (void)id;
    if (!enemy) return;
    enemyId = IdOf(enemy);
    looksRight = enemy->isGoingRight();
    tm = enemy->tm;
    useTmCoroutine = enemy->useTmCoroutine;
    maxTime = enemy->maxTime;
    timeOutBehaviourId = IdOf(enemy->timeOutBehave.get());
    gameObjectActive = enemy->gameObject()->activeSelf();
    wasGameObjectActiveSet = true;
    // For an inactive enemy, or one under an inactive parent, the record ends here: both state
    // names stay empty and aimRifle stays false.
    if (!enemy->gameObject()->activeInHierarchy()) return;
    if (enemy->stateMachine) {
        if (const auto& current = enemy->stateMachine->currentMachineState()) {
            SerializedState s = SerializeState<EnemyController>(current.get());
            // A state without a name or the save interface is logged and not recorded; stateName
            // stays empty, which the restore reads as no state to force.
            if (s.name.empty() || !dynamic_cast<ISaveState*>(current.get())) {
                const auto& state = *current;
                std::string shown = s.name.empty() ? std::string(typeid(state).name()) : s.name;
                engine::Log::Error("Cannot gather state for state " + shown +
                                   ". Execp: the state is not registered or has no save interface");
            } else {
                stateParameters = s.json;
                stateName = s.name;
            }
        }
        if (const auto& perma = enemy->stateMachine->persistentState()) {
            SerializedState s = SerializeState<EnemyController>(perma.get());
            permaStateParameters = s.json;
            permaStateName = s.name;
        }
    }
    if (KarabinAim* aim = RifleAimOf(*enemy)) aimRifle = aim->active;
}

void EnemySave::Restore() {
    auto* enemy = Resolve<EnemyController>(enemyId);
    if (!enemy) return;
    // Flip turns the enemy round from whichever way it faces, so the facing is compared first.
    if (enemy->isGoingRight() != looksRight) enemy->Flip();
    enemy->tm = tm;
    enemy->useTmCoroutine = useTmCoroutine;
    enemy->maxTime = maxTime;
    enemy->timeOutBehave = Resolve<AI_Behaviour>(timeOutBehaviourId);
    if (wasGameObjectActiveSet) {
        enemy->gameObject()->SetActive(gameObjectActive);
        // The running state is dropped here, so an enemy whose record names no state does not go
        // on with the one it had.
        if (enemy->stateMachine) enemy->stateMachine->ForceState(nullptr);
    }
    if (KarabinAim* aim = RifleAimOf(*enemy)) aim->SetActive(aimRifle);
    // Tested after SetActive, so the restored activity decides; an enemy saved as active under a
    // parent that is now inactive still stops here.
    if (!enemy->gameObject()->activeInHierarchy()) return;
    // A machine is made when the enemy is created; an enemy never active before has none yet.
    if (!enemy->stateMachine) enemy->Awake();
    // A state left unfinished may have grown the senses; the restored one grows them again.
    if (EnemySenses* senses = enemy->senses.get()) CalmSenses(*senses);
    if (!stateName.empty()) {
        engine::Log::Info("Enemy State restore to: " + stateName);
        enemy->stateMachine->ForceState(RequireSavedState<EnemyController>(stateName, stateParameters));
    }
    if (!permaStateName.empty()) {
        engine::Log::Info("Enemy Perma State restore to: " + permaStateName);
        enemy->stateMachine->SetPermanentState(RequireSavedState<EnemyController>(permaStateName, permaStateParameters));
    }
}

}  // namespace tavlin
