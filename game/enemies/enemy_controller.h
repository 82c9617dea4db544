#pragma once
// EnemyController: the root of every walking enemy. It owns the enemy's state machine (the AI
// states get it as their owner), remembers the order last started on it and runs the one
// time-out an order may arm to start another. Its senses, permanent behaviour, motor and
// animation layer sit on the same object; slope zones it walks through tune its motor.
#include <array>
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/characters/character_motor.h"
#include "game/core/state_machine.h"
#include "game/debug/debug_gui_registration.h"
#include "game/enemies/enemy_state_cache.h"
#include "game/pools/spawnable_referring_target.h"

namespace tavlin {

class AI_Behaviour;
class AI_Path_Point;
class AI_PermanentBehaviour;
class Animations;
class CharacterControler;
class EnemySenses;
class GroundAngle;
class SimplePoolable;

class EnemyController : public engine::Behaviour, public ISpawnableReferringTarget {
public:
    engine::Ref<Animations> animator;                         // authored, else the first one on the object or below
    engine::Ref<AI_Behaviour> currentBehaviour;               // the order last started on this enemy
    engine::Ref<AI_PermanentBehaviour> permanentBehaviour;    // found when it first runs
    engine::Ref<CharacterMotor> motor;                        // authored, else the object's own
    std::unique_ptr<StateMachine<EnemyController>> stateMachine;  // made when created, with no state
    engine::Ref<EnemySenses> senses;                          // the object's own, found when created
    engine::Ref<AI_Path_Point> lastWaypoint;                  // the path point last headed for
    engine::Ref<AI_Behaviour> timeOutBehave;                  // started when the time-out runs out
    engine::Ref<SimplePoolable> poolable;                     // the pool link, or none
    float tm = 0;                  // seconds counted on the armed time-out
    bool useTmCoroutine = false;   // a time-out is armed
    float maxTime = 0;             // the armed time-out's length, seconds
    EnemyStateCache states;        // the states its orders switch it into, handed out again

    template <class V> void Fields(V& v) {
        v("animator", animator);
        v("motor", motor);
        v("maxTime", maxTime);
        v("timeOutBehave", timeOutBehave);
    }

    // The motor's facing; an enemy without a motor follows the walkers' rule itself (right
    // while the local scale x is positive).
    bool isGoingRight() const;
    void Flip();

    // Arms the time-out with `a` after `t` seconds; without an order the armed one stays.
    void StartTimeOutBehaviour(AI_Behaviour* a, float t);
    void StopTimeOutCountDown();
    // Aggressive, and the child counts as red where only red children are chased.
    bool CanChaseCharacter(const CharacterControler& other) const;
    // Destroys the enemy's whole object.
    void KillMe();

    // The child whose use of an action spawned this enemy; the searching order reads and clears it.
    CharacterControler* lastReferringTarget() const;
    void lastReferringTarget(CharacterControler* child);
    void SetReferringTarget(engine::GameObject* objectUsing) override;

    // The current state's class name ("" with none).
    std::string StateLabel() const;
    // The debug label: the state's name in a 120 x 50 box at the enemy's screen point.
    void OnGuiFunction();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    static constexpr size_t kSlopeZones = 4;

    engine::Routine FirstRun();
    void StepTimeOut();
    void Untrack(const GroundAngle* zone);

    engine::Ref<CharacterControler> lastReferringTarget_;
    DebugGuiRegistration debugLabel_;
    // Slope zones the enemy stands in, the latest entered last.
    std::array<engine::Ref<GroundAngle>, kSlopeZones> slopes_{};
    size_t slopeCount_ = 0;
};

}  // namespace tavlin
