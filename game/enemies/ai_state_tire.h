#pragma once
// The states that end or imitate a chase: AI_State_Tire (a tired guard runs out, pants and
// walks back), AI_State_Spotted (the surprise, then a stored state) and AI_State_FakeChase (a
// scripted run of a set distance whose top speed follows a curve, ending in the tired pose).
// Their once-per-frame routines are steps of the state itself, so they stop with it.
#include <string>
#include <utility>

#include "engine/animation/curve.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"

namespace tavlin {

class CharacterControler;
class CharacterMotor;
class EnemyController;

class AI_State_Tire : public State<EnemyController>, public ISaveState {
public:
    AI_State_Tire() = default;
    AI_State_Tire(CharacterControler* chased, StatePtr<EnemyController> previousState, float chaseStartPoint,
                  float overrideDecceleration);

    float timeToBeDull = 2;
    float currentTime = 0;
    float orgDecceleration = 0;
    float overrideDecceleration = 0;  // 0 keeps the motor's deceleration
    engine::Ref<CharacterMotor> motor;
    engine::Ref<CharacterControler> chased;
    StatePtr<EnemyController> previousState;
    float chaseStartPoint = 0;

    // Kept from the tiring it replaces in the enemy's state cache: its animation request.
    void KeepStorage(AI_State_Tire& old) { tire_ = std::move(old.tire_); }

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: overrideDecceleration, chaseStartPoint.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    enum class Phase { RunOut, Panting, Done };
    void StepRoutine(EnemyController& owner);
    Phase phase_ = Phase::Done;
    float pant_ = 0;
    bool entered_ = false;
    bool startKnown_ = true;  // false when restored from a record without its start x
    AnimationRequest tire_;
};

class AI_State_Spotted : public State<EnemyController>, public ISaveState {
public:
    AI_State_Spotted() = default;
    explicit AI_State_Spotted(StatePtr<EnemyController> currentMachineState)
        : currentMachineState(std::move(currentMachineState)) {}

    StatePtr<EnemyController> currentMachineState;  // resumed after the surprise
    engine::Ref<EnemyController> o;
    bool done = false;

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;

    // Keys: currentMachineStateName, currentMachineStateSave.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class AI_State_FakeChase : public State<EnemyController>, public ISaveState {
public:
    AI_State_FakeChase() = default;
    AI_State_FakeChase(engine::AnimationCurve runCurve, bool goRight, float idleTime)
        : runCurve(std::move(runCurve)), idleTime(idleTime), goRight(goRight) {}

    engine::Ref<CharacterMotor> motor;
    engine::Ref<EnemyController> owner;
    engine::AnimationCurve runCurve;  // distance run -> top speed
    float idleTime = 0;               // carried and saved
    bool goRight = true;
    bool finished = false;
    float startX = 0;
    float maxDist = 0;                // the curve's last key time
    bool lettingGo = false;

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: runCurve, idleTime, goRight.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    enum class Phase { Run, Stop, Last, Done };
    void StepRun(EnemyController& owner);
    Phase phase_ = Phase::Done;
    bool runTireHanded_ = false;
    AnimationRequest tire_;
};

}  // namespace tavlin
