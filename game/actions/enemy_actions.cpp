/*
 * Gives orders to enemies, either by switching their state machine to a new state or by starting a
 * behaviour on them. One action addresses every aggressive enemy near the camera's view through
 * OrderAggressiveEnemiesNear; the others work on a single enemy, which some of them take from the
 * caller when no target is set. A missing enemy, camera or item ends the action without an order,
 * in most cases with a log message.
 */
#include "game/actions/enemy_actions.h"

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/ai_state_search.h"
#include "game/enemies/ai_state_tire.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_moving_states.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/interaction_event_arguments.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"

namespace tavlin {
namespace {

// Prefers the behaviour the enemy already refers to and searches its components only without one.
// The result may be null, which callers must check.
AI_PermanentBehaviour* EnemyActionsLastingKind(EnemyController* enemy) {
    if (enemy->permanentBehaviour) return enemy->permanentBehaviour.get();
    return enemy->GetComponent<AI_PermanentBehaviour>();
}

}  // namespace

void OrderAggressiveEnemiesNear(float x, float reach, bool goToSearchState, AI_Behaviour* behaviourToSet,
                                GameplayAction* actionToApply) {
    // Choosing ends before the first order is given, so an order or action that changes one enemy
    // can't affect who else is picked.
    std::vector<EnemyController*> chosen;
    for (EnemyController* enemy : engine::FindObjectsOfType<EnemyController>()) {
        const AI_PermanentBehaviour* kind = EnemyActionsLastingKind(enemy);
        // Only horizontal distance counts, whatever the height, and an enemy exactly at the reach
        // is left out. An enemy without a lasting behaviour is never chosen.
        if (std::abs(enemy->transform()->position().x - x) < reach && kind && kind->agressive) chosen.push_back(enemy);
    }
    for (EnemyController* enemy : chosen) {
        // The search state takes precedence, so behaviourToSet is ignored when goToSearchState is
        // set. The action below runs for each chosen enemy either way, even if neither order could
        // be given.
        if (goToSearchState) {
            if (enemy->stateMachine)
                enemy->stateMachine->SwitchState(std::make_shared<AI_State_Search>(
                    CharacterControler::currentlyControlling(), enemy->stateMachine->currentMachineState(),
                    enemy->transform()->position().x));
        } else if (behaviourToSet) {
            behaviourToSet->StartBehaviour(enemy);
        }
        if (actionToApply) actionToApply->Action(enemy->gameObject());
    }
}

void GA_SetBehaviourForVisible::PerformedAction() {
    Pelvorn* leading = Pelvorn::currentCamera.get();
    engine::Camera* camera = leading ? leading->GameCamera.get() : nullptr;
    if (!camera) {
        engine::Log::Warning("GA_SetBehaviourForVisible " + gameObject()->name() + ": there is no leading camera");
        return;
    }
    // The reach is measured from the camera's centre. With size 9, aspect 16:9 and a border
    // distance of 4 it is 16 + 4 = 20, so a camera at x 50 covers enemies between 30 and 70.
    const float halfWidth = camera->orthographicSize * camera->aspect();
    OrderAggressiveEnemiesNear(camera->transform()->position().x, halfWidth + distanceFromCameraBorder,
                               goToSearchState, behaviourToSet.get(), actionToApply.get());
}

// A type outside the three listed gives -1, which PerformedAction passes on unchanged.
float GA_Enemy_Move::SpeedOf(movementType type) {
    switch (type) {
        case movementType::SLOW: return 5;
        case movementType::NORMAL: return 7.5f;
        case movementType::RUN: return 12;
        default: return -1;
    }
}

void GA_Enemy_Move::PerformedAction() {
    // A caller taken as the target is kept, so later uses order the same object while it exists.
    if (!target && objectUsing) target = objectUsing->transform();
    // Overwrites customSpeed on each use unless useCustomSpeed is set, so the state below can read
    // its speed from one field in both cases.
    if (!useCustomSpeed) customSpeed = SpeedOf(movementSpeed);
    EnemyController* enemy = target ? target->gameObject()->GetComponent<EnemyController>() : nullptr;
    if (!enemy) {
        engine::Log::Error("ENEMY CONTROLLER WAS NULL IN GA_ENEMY_MOVE " + gameObject()->name());
        return;
    }
    enemy->StopTimeOutCountDown();
    if (!enemy->stateMachine) return;
    enemy->stateMachine->SwitchState(std::make_shared<AI_State_GoToPoint>(
        toPoint.get(), customSpeed, useCustomTag, customTag, slowDown, slowdownDelta, slowDownDistance, dontInterupt));
}

void GA_Enemy_FakeChase::PerformedAction() {
    if (!target || !target->stateMachine) {
        engine::Log::Warning("GA_Enemy_FakeChase " + gameObject()->name() + " has no enemy to send");
        return;
    }
    target->stateMachine->SwitchState(std::make_shared<AI_State_FakeChase>(runCurve, goRight, idleTime));
}

void GA_Enemy_Pickup::PerformedAction() {
    itemManager* holder = enemy ? enemy->gameObject()->GetComponentInChildren<itemManager>() : nullptr;
    if (!target || !holder) {
        engine::Log::Warning("GA_Enemy_Pickup " + gameObject()->name() +
                             (target ? ": the enemy has no item holder" : ": there is no item to pick up"));
        return;
    }
    target->pickable = true;
    // Whatever the enemy holds is put down before the new item is taken. The place is counted from
    // this action's position, not the enemy's.
    if (ItemBehavior* held = holder->held()) held->Drop(transform()->position() + putDownPosition, true);
    target->PickedUp(enemy->gameObject(), true, pickUpDelay, true);
}

// Borrows the caller only for this use and empties the target again at the end, so the next use
// can take a different caller. A caller without an EnemyController gets no order.
void GA_Enemy_Set_Behaviour::PerformedAction() {
    const bool borrowed = !target;
    if (borrowed && objectUsing) target = objectUsing->GetComponent<EnemyController>();
    if (target && behaviourToSet) behaviourToSet->StartBehaviour(target.get());
    if (borrowed) target = nullptr;
}

void GA_Enemy_Set_Permanent_Behaviour::PerformedAction() {
    AI_PermanentBehaviour* kind = target ? target->gameObject()->GetComponent<AI_PermanentBehaviour>() : nullptr;
    EnemyController* enemy = target ? target->gameObject()->GetComponent<EnemyController>() : nullptr;
    if (!kind) {
        engine::Log::Warning("GA_Enemy_Set_Permanent_Behaviour " + gameObject()->name() +
                             " has no enemy with a lasting behaviour");
        return;
    }
    // Set before StartBehaviour so that the start already sees the new kind. The flags below are
    // written after it, so they hold even if starting changes them.
    kind->BehaveLike = setBehave;
    if (enemy) kind->StartBehaviour(enemy);
    kind->agressive = agressive;
    kind->reactOnlyToRed = reactOnlyToRed;
    kind->canBeTired = canBeTired;
    kind->timeToTire = timeToTire;
    EnemySenses* senses = enemy ? enemy->senses.get() : nullptr;
    // Without an EnemyController the settings are still stored, but nothing is started or
    // reported.
    if (!senses) return;
    // A copy: a reaction may change the list.
    const auto seen = senses->seenObjects;
    // Reports everything already in view as newly spotted, so the enemy can react to it under the
    // new settings without having to lose sight of it first.
    for (const auto& child : seen)
        if (child) {
            InteractionEventArguments args;
            args.type = InteractionEventArguments::EventType::PlayerSpotted;
            args.target = child->gameObject();
            senses->CallSafeInteraction(this, args);
        }
}

}  // namespace tavlin
