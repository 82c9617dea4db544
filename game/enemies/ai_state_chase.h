#pragma once
// AI_State_Chase: a guard runs at a child it has seen, after its surprise (or 1.5 s), arrests
// it when close, takes the other child when that one is nearer or the chased one is out of
// sight, searches when it loses the child and tires when the child keeps outrunning it. It
// listens to the senses only while it is the current state.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/enemies/interaction_event_arguments.h"
#include "game/enemies/senses_subscription.h"

namespace tavlin {

class CharacterControler;
class EnemyController;
class EnemySenses;

class AI_State_Chase : public State<EnemyController>, public ISaveState {
public:
    static constexpr float kSurpriseLimit = 1.5f;  // seconds before the run begins anyway

    AI_State_Chase() = default;
    AI_State_Chase(CharacterControler* chased, bool playAnim, StatePtr<EnemyController> previousState,
                   float chaseStartPoint);

    engine::Ref<CharacterControler> chased;
    engine::Vector3 lastPoint;  // where the chased child was last seen
    bool checkTire = false;
    float timePassed = 0;
    float timeToTire = 0;
    bool good = false;           // the run has begun
    bool objectVisiable = true;  // the chased child is in sight
    engine::Ref<EnemySenses> sense;
    bool playAnim = false;       // the surprised animation first
    StatePtr<EnemyController> previousState;
    float chaseStartPoint = 0;   // world x to walk back to
    float timeElapsed = 0;

    // Kept from the chase it replaces in the enemy's state cache: its place among the senses'
    // handlers and its animation requests, so that chasing again allocates nothing.
    void KeepStorage(AI_State_Chase& old);

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;
    void HandleSensesEvents(engine::Object* sender, const InteractionEventArguments& args);

    // Keys: chased, good, playAnim, chaseStartPoint.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    StatePtr<EnemyController> Lost(EnemyController& owner);
    StatePtr<EnemyController> Caught(EnemyController& owner);
    void PlaySurprise(EnemyController& owner);

    engine::Ref<EnemyController> owner_;
    SensesSubscription subscription_;
    // False for a chase restored from a record without its start x: it walks back from
    // where it is and on to the enemy's last path point.
    bool startKnown_ = true;
    AnimationRequest chaseAnim_;  // made once, handed on every running step
    AnimationRequest surprise_;
    AnimationCallbackPtr surpriseDone_;  // sets `good`, while this chase is current
};

}  // namespace tavlin
