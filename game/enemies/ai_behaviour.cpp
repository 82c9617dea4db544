/*
 * Runs the steps that orders share: StartBehaviour prepares the enemy and then calls the virtual
 * StartBehaviourAfterIdle, where derived orders use Face and Switch. Update separately counts the
 * delay that StartBehaviour set going.
 */
#include "game/enemies/ai_behaviour.h"

#include "engine/core/time.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_states.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void AI_Behaviour::Awake() {
    if (startActionAfterThisTime < 0) startActionAfterThisTime = 0;
}

void AI_Behaviour::StartBehaviour(EnemyController* c) {
    if (!c || !c->stateMachine || !isActiveAndEnabled()) return;
    if (dynamic_cast<AI_State_Arrest*>(c->stateMachine->currentMachineState().get())) return;
    // The count is not reset: a restart before the delay ran out continues the old count.
    countDownToAction = true;
    // The old time-out is dropped before a new one is armed, so an order without onTimeOut leaves
    // none running.
    c->StopTimeOutCountDown();
    if (GameplayAction* action = onStartAction.get()) action->Action(c->gameObject());
    currentController = c;
    c->currentBehaviour = this;
    if (AI_Behaviour* next = onTimeOut.get()) c->StartTimeOutBehaviour(next, timeOutTime);
    if (!forceIdle) StartBehaviourAfterIdle(*c);
}

void AI_Behaviour::Update() {
    if (!countDownToAction) return;
    currentActionCount += engine::Time::deltaTime();
    // The delay must be exceeded: with 0 the action fires on the first Update whose delta time is
    // positive.
    if (currentActionCount <= startActionAfterThisTime) return;
    if (GameplayAction* action = afterTimeStartAction.get()) action->Action(nullptr);
    countDownToAction = false;
    currentActionCount = 0;
}

void AI_Behaviour::Face(EnemyController& enemy, bool turnedRight) {
    if (turnedRight != enemy.isGoingRight()) enemy.Flip();
}

void AI_Behaviour::Switch(EnemyController& enemy, StatePtr<EnemyController> state) {
    if (enemy.stateMachine) enemy.stateMachine->SwitchState(std::move(state));
}

}  // namespace tavlin
