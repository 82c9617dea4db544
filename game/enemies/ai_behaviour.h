#pragma once
// AI_Behaviour: an order for an enemy placed in the scene. Started on an enemy it drops the
// enemy's earlier time-out, fires its start action, becomes the enemy's current order, arms
// its own time-out and (unless `forceIdle`) switches the enemy into the state its kind builds.
// Its success and failure follow-ups are started by the states that end a walk; a second
// action fires a set time after each start. An enemy in its arrest state takes no order.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/state_machine.h"

namespace tavlin {

class EnemyController;
class GameplayAction;

class AI_Behaviour : public engine::Behaviour {
public:
    float timeOutTime = 1;                        // seconds until `onTimeOut` starts
    engine::Ref<AI_Behaviour> onTimeOut;          // started when the time-out runs out
    engine::Ref<AI_Behaviour> onSuccess;          // started by the success state
    engine::Ref<AI_Behaviour> onFailure;          // started by the failure state
    engine::Ref<GameplayAction> onStartAction;    // fired at the start, with the enemy as caller
    engine::Ref<GameplayAction> afterTimeStartAction;  // fired with no caller after the delay
    float startActionAfterThisTime = 0;           // that delay, seconds (negative reads as 0)
    bool forceIdle = false;                       // start everything but the state switch
    bool countDownToAction = false;               // the delay is running
    float currentActionCount = 0;                 // seconds counted on it
    engine::Ref<EnemyController> currentController;  // the enemy last started on

    template <class V> void Fields(V& v) {
        v("timeOutTime", timeOutTime);
        v("onTimeOut", onTimeOut);
        v("onSuccess", onSuccess);
        v("onFailure", onFailure);
        v("onStartAction", onStartAction);
        v("afterTimeStartAction", afterTimeStartAction);
        v("startActionAfterThisTime", startActionAfterThisTime);
        v("forceIdle", forceIdle);
    }

    virtual void StartBehaviour(EnemyController* c);
    // The order's own face-and-switch step; the base does nothing.
    virtual void StartBehaviourAfterIdle(EnemyController& enemy) { (void)enemy; }

    void Awake() override;
    // The delayed start action counts whatever the readiness gate says.
    void Update() override;

protected:
    // Turns the enemy to face right or left first, as the facing orders do.
    static void Face(EnemyController& enemy, bool turnedRight);
    static void Switch(EnemyController& enemy, StatePtr<EnemyController> state);
};

}  // namespace tavlin
