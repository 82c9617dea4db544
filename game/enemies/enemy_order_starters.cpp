/*
 * Starts enemy orders on two occasions: when the stage or object becomes active, and when a
 * player's character enters a trigger. The first path waits for the readiness gates and defers the
 * order to the end of the frame; the second calls it directly. Flags on each component guard
 * against repeated starts.
 */
#include "game/enemies/enemy_order_starters.h"

#include "engine/physics/collider_2d.h"
#include "game/characters/character_controler.h"
#include "game/core/readiness_gate.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/enemy_controller.h"

namespace tavlin {

namespace {

// Takes both refs by value so the suspended routine owns its copies, and checks the order again
// after the wait because it may be gone by then.
engine::Routine StartOrderAtEndOfFrame(engine::Ref<AI_Behaviour> order, engine::Ref<EnemyController> enemy) {
    co_await engine::WaitForEndOfFrame{};
    if (AI_Behaviour* o = order.get()) o->StartBehaviour(enemy.get());
}

}  // namespace

void StartBehaviour::Start() { StartRoutine(StartWhenReady()); }

engine::Routine StartBehaviour::StartWhenReady() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    EnemyController* enemy = enemyController.get();
    // An enemy a checkpoint brought back into a state keeps it; one whose order the enabling
    // already started (gates open as it was made) is not started twice.
    if (UseAtStartup && !calledInStart && enemy && enemy->stateMachine && !enemy->stateMachine->currentMachineState())
        StartTheBehaviour(enemy);
}

void StartBehaviour::OnEnable() {
    // While the gates are closed, the routine begun in Start does the work instead.
    if (ReadinessGate::notInitReady() || ReadinessGate::isNotStartReady()) return;
    if (UseAtStartup && !calledInStart && !UseOnce && enemyController) StartTheBehaviour(enemyController.get());
}

// Makes the next enabling count as new, so the order starts again unless UseOnce is set.
void StartBehaviour::OnDisable() { calledInStart = false; }

void StartBehaviour::StartTheBehaviour(EnemyController* c) {
    if (nextBehaviour) {
        engine::Behaviour* host = ReadinessGate::root();
        if (!host) host = this;
        engine::StartRoutine(host, StartOrderAtEndOfFrame(nextBehaviour, c));
    }
    calledInStart = true;
}

void PlayerTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (used || !other || !other->gameObject()->CompareTag("Player") || !behaviour) return;
    CharacterControler* child = other->gameObject()->GetComponent<CharacterControler>();
    if (!child) return;
    if (recognizeBoyOrGirl && child->myType != boyOrGirl) return;
    if (onlyInPair && child->myState.roleInPair == CharacterState::Role::Alone) return;
    behaviour->StartBehaviour(target.get());
    // Reached only by an accepted child, so a rejected one does not use up the trigger.
    if (oneTime) used = true;
}

}  // namespace tavlin
