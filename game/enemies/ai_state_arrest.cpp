/*
 * Makes a guard arrest a child and starts the end of the game. Entry aims, plays the warning and
 * turns the guard, then uses the shared PlayerArrest::arrest flag so that only an arrest finding
 * it clear switches the child to the game-ending state. Each step keeps the guard still and
 * watches a time limit; exit switches the rifle aim off.
 */
#include "game/enemies/ai_state_arrest.h"

#include <array>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/karabin_aim.h"
#include "game/pools/simple_poolable.h"
#include "game/core/player_arrest.h"

namespace tavlin {

namespace {

KarabinAim* ArrestAimOf(const EnemyController& owner) { return owner.GetComponentInChildren<KarabinAim>(true); }

// In a pair, the partner's immunity protects this child too; outside a pair only the child's own
// flag counts.
bool ArrestImmune(const CharacterControler& child) {
    if (child.arrestImmune) return true;
    if (!child.myState.inPair()) return false;
    const CharacterControler* other = child.getOtherCharacter();
    return other && other->arrestImmune;
}

}  // namespace

void AI_State_Arrest::PlayWarning(EnemyController& owner) {
    static const std::array<TagRef, 2> warn{"warn", "palka"};
    RenewEnemyAnimationRequest(warn_, FindEnemyAnimation(owner, warn), false, false);
    PlayEnemyAnimation(owner, warn_);
}

AI_State_Arrest::AI_State_Arrest(CharacterControler* chased) : chased(chased) {}

StatePtr<EnemyController> AI_State_Arrest::EnterState(EnemyController& enemy) {
    CharacterControler* child = chased.get();
    // Entry only marks the missing child; the first ExecuteState then switches to idle.
    if (!child) {
        childless_ = true;
        return nullptr;
    }
    // Leaves for the previous state before the aim, the animation or the shared flag is touched,
    // so there is nothing to undo.
    if (ArrestImmune(*child)) return machine ? machine->lastMachineState() : nullptr;
    owner = &enemy;
    karabin = ArrestAimOf(enemy);
    if (KarabinAim* aim = karabin.get()) {
        aim->SetActive(true);
        aim->target = child->transform();
    }

    static const std::array<TagRef, 1> seeToAim{"SeeToAim"};
    const EnemySenses* senses = enemy.senses.get();
    // Aiming first needs both the long-range gun and a matching animation; lacking either, the
    // guard warns at once.
    AnimRecord aimFirst = senses && senses->hasLongRangeGun ? FindEnemyAnimation(enemy, seeToAim) : nullptr;
    if (aimFirst) {
        RenewEnemyAnimationRequest(aim_, std::move(aimFirst), false, false);
        // The warning follows only while this arrest is still what the guard does.
        if (!aimDone_) aimDone_ = WhileEnemyState(enemy, this, [this](EnemyController& g) { PlayWarning(g); });
        aim_->onFinish.push_back(aimDone_);
        PlayEnemyAnimation(enemy, aim_);
    } else {
        PlayWarning(enemy);
    }

    const float x = enemy.transform()->position().x;
    const float childX = child->transform()->position().x;
    const bool right = enemy.isGoingRight();
    // Turns the guard only when it faces away: at x 10 with the child at 4 and going right, it
    // flips. Equal positions never flip.
    if ((x > childX && right) || (x < childX && !right)) enemy.Flip();

    // A guard arriving during an arrest has already aimed, warned and turned, but must not start a
    // second game over.
    if (PlayerArrest::arrest) return nullptr;
    PlayerArrest::arrest = true;
    if (engine::Log::Enabled(engine::LogType::Log))
        engine::Log::Info(enemy.gameObject()->name() + " arrests " + child->gameObject()->name());
    if (CharacterControler* other = child->getOtherCharacter()) other->canChangeTo = false;
    child->canChangeTo = false;
    GameOverParameters request;
    request.target = child;
    request.timeBeforeGameOver = kTimeBeforeGameOver;
    if (child->stateMachine) child->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(request));
    return nullptr;
}

StatePtr<EnemyController> AI_State_Arrest::ExecuteState(EnemyController& enemy) {
    if (childless_) return std::make_shared<AI_State_Idle>();
    if (CharacterMotor* motor = enemy.motor.get()) motor->Zero_Speed();
    timeElapsed += engine::Time::deltaTime();
    // The limit acts only if no arrest is under way by then. Resetting the time keeps the return
    // to the pool from repeating on the next step.
    if (timeElapsed > kFailSafe && !PlayerArrest::arrest) {
        if (SimplePoolable* pool = enemy.poolable.get()) {
            engine::Log::Error("RETURNING TO POOOL");
            timeElapsed = 0;
            pool->ReturnToPool();
        }
    }
    return nullptr;
}

StatePtr<EnemyController> AI_State_Arrest::ExitState(EnemyController& enemy) {
    // The aim is looked up again because entry may have returned before setting `karabin`.
    if (KarabinAim* aim = ArrestAimOf(enemy)) aim->SetActive(false);
    return nullptr;
}

}  // namespace tavlin
