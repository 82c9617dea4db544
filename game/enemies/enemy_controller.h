#pragma once
// EnemyController: a walking enemy. So far the parts a checkpoint saves and restores: its
// facing, its state machine (current and persistent state) and its behaviour time-out. The
// enemy logic fills the rest.
#include <memory>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/characters/character_motor.h"
#include "game/core/state_machine.h"

namespace tavlin {

class AI_Behaviour;

class EnemyController : public engine::Behaviour {
public:
    engine::Ref<CharacterMotor> motor;  // on the enemy's object, found when created
    std::unique_ptr<StateMachine<EnemyController>> stateMachine;  // made when created
    float tm = 0;                  // seconds counted by the behaviour time-out
    bool useTmCoroutine = false;   // the time-out runs
    float maxTime = 0;             // the time-out's length, seconds
    engine::Ref<AI_Behaviour> timeOutBehave;  // started when the time-out ends

    template <class V> void Fields(V& v) {
        v("maxTime", maxTime);
        v("timeOutBehave", timeOutBehave);
    }

    // The motor's facing; an enemy without a motor follows the walkers' rule itself (right
    // while the local scale x is positive).
    bool isGoingRight() const;
    void Flip();

    void Awake() override;
};

}  // namespace tavlin
