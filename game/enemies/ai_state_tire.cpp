/*
 * Holds three enemy states that end or imitate a pursuit. AI_State_Tire lets the enemy roll to a
 * stop, pant and go back; AI_State_Spotted stands still until its surprise animation finishes and
 * then returns the state it holds; AI_State_FakeChase runs a set distance at speeds read from a
 * curve. The first and last are small phase machines moved on by StepRoutine and StepRun, one call
 * per ExecuteState. Each EnterState resets its progress, so a second entry begins afresh.
 */
#include "game/enemies/ai_state_tire.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_held_state.h"
#include "game/enemies/enemy_moving_states.h"
#include "game/enemies/stealth_states_key.h"
#include "game/save/save_record.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

struct AI_State_Tire_SaveParams {
    float overrideDecceleration = 0;
    float chaseStartPoint = 0;
    template <class V> void SaveFields(V& v) {
        v("overrideDecceleration", overrideDecceleration);
        v("chaseStartPoint", chaseStartPoint);
    }
};

struct AI_State_Spotted_SaveParams {
    std::string currentMachineStateName;
    std::string currentMachineStateSave;
    template <class V> void SaveFields(V& v) {
        v("currentMachineStateName", currentMachineStateName);
        v("currentMachineStateSave", currentMachineStateSave);
    }
};

struct AI_State_FakeChase_SaveParams {
    engine::ordered_json runCurve;
    float idleTime = 0;
    bool goRight = true;
    template <class V> void SaveFields(V& v) {
        v("runCurve", runCurve);
        v("idleTime", idleTime);
        v("goRight", goRight);
    }
};

void TirePlay(EnemyController& owner, const char* tag, bool force) {
    PlayEnemyAnimation(owner, EnemyAnimationRequest(FindEnemyAnimation(owner, tag), false, force));
}

}  // namespace

// ---- AI_State_Tire ----

AI_State_Tire::AI_State_Tire(CharacterControler* chased, StatePtr<EnemyController> previousState,
                             float chaseStartPoint, float overrideDecceleration)
    : overrideDecceleration(overrideDecceleration), chased(chased), previousState(std::move(previousState)),
      chaseStartPoint(chaseStartPoint) {}

StatePtr<EnemyController> AI_State_Tire::EnterState(EnemyController& owner) {
    motor = owner.motor.get();
    // Without a known start, the place where the enemy tires becomes the point it goes back to.
    if (!startKnown_) {
        chaseStartPoint = owner.transform()->position().x;
        startKnown_ = true;
    }
    if (CharacterMotor* m = motor.get()) {
        // The old value is stored before the override, and entered_ records that it was; ExitState
        // relies on both. An override of 0 means the motor keeps its own deceleration.
        orgDecceleration = m->deceleration;
        if (overrideDecceleration != 0) m->deceleration = overrideDecceleration;
        entered_ = true;
    }
    currentTime = 0;
    pant_ = 0;
    phase_ = Phase::RunOut;
    return nullptr;
}

void AI_State_Tire::StepRoutine(EnemyController& owner) {
    CharacterMotor* m = motor.get();
    switch (phase_) {
    case Phase::RunOut:
        // Panting waits until the motor has come to rest, and is put off while gameplay is paused.
        // Zero_Speed then clears the trace of speed that Approximately lets through.
        if ((m && !engine::Mathf::Approximately(m->currentSpeed(), 0)) || ReadinessGate::gameplayPaused()) return;
        if (m) m->Zero_Speed();
        RenewEnemyAnimationRequest(tire_, FindEnemyAnimation(owner, "tire"), false, false);
        PlayEnemyAnimation(owner, tire_);
        phase_ = Phase::Panting;
        return;
    case Phase::Panting:
        pant_ += engine::Time::deltaTime();
        if (pant_ >= timeToBeDull) phase_ = Phase::Done;
        return;
    case Phase::Done:
        return;
    }
}

StatePtr<EnemyController> AI_State_Tire::ExecuteState(EnemyController& owner) {
    StepRoutine(owner);
    // This clock starts at entry, so rolling out uses up part of it: if timeToBeDull were 4 and
    // the enemy took 1 second to stop, it would pant for about 3.
    currentTime += engine::Time::deltaTime();
    if (currentTime > timeToBeDull)
        return owner.states.Take<AI_State_GoBackToPoint>(StealthStatesKey(), chaseStartPoint, previousState);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Tire::ExitState(EnemyController&) {
    phase_ = Phase::Done;
    // Without the entered_ test, an exit with no matching entry would write a deceleration that
    // was not read from the motor.
    if (CharacterMotor* m = motor.get(); m && entered_) m->deceleration = orgDecceleration;
    entered_ = false;
    return nullptr;
}

std::string AI_State_Tire::ProcessSave() {
    return RecordText(AI_State_Tire_SaveParams{overrideDecceleration, chaseStartPoint});
}

void AI_State_Tire::RestoreFromSave(const std::string& savedData) {
    // NaN marks a start point the record did not supply: it stays NaN after the read, startKnown_
    // becomes false and EnterState takes the enemy's own x. A stored 12.5 is used as it is.
    AI_State_Tire_SaveParams r{overrideDecceleration, std::numeric_limits<float>::quiet_NaN()};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Tire")) return;
    overrideDecceleration = r.overrideDecceleration;
    startKnown_ = !std::isnan(r.chaseStartPoint);
    chaseStartPoint = startKnown_ ? r.chaseStartPoint : 0;
}

// ---- AI_State_Spotted ----

StatePtr<EnemyController> AI_State_Spotted::EnterState(EnemyController& owner) {
    o = &owner;
    done = false;
    AnimationRequest surprise = EnemyAnimationRequest(FindEnemyAnimation(owner, "zaskoczenie"), false, false);
    if (!surprise) return nullptr;
    surprise->onFinish.push_back(WhileEnemyState(owner, this, [this](EnemyController&) { done = true; }));
    PlayEnemyAnimation(owner, surprise);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Spotted::ExecuteState(EnemyController& owner) {
    if (owner.motor) owner.motor->Zero_Speed();
    if (done) return currentMachineState;
    return nullptr;
}

std::string AI_State_Spotted::ProcessSave() {
    HeldStateText held = SaveHeldState(currentMachineState);
    return RecordText(AI_State_Spotted_SaveParams{held.name, held.save});
}

void AI_State_Spotted::RestoreFromSave(const std::string& savedData) {
    AI_State_Spotted_SaveParams r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Spotted")) return;
    currentMachineState = RestoreHeldState(r.currentMachineStateName, r.currentMachineStateSave);
}

// ---- AI_State_FakeChase ----

StatePtr<EnemyController> AI_State_FakeChase::EnterState(EnemyController& enemy) {
    owner = &enemy;
    motor = enemy.motor.get();
    startX = enemy.transform()->position().x;
    // The curve's time axis is distance from the start and its value is top speed, so the last key
    // gives the length of the run. An empty curve gives 0, and StepRun goes straight to stopping.
    maxDist = runCurve.length() > 0 ? runCurve.keys().back().time : 0;
    finished = false;
    lettingGo = false;
    runTireHanded_ = false;
    phase_ = Phase::Run;
    if (!tire_) tire_ = EnemyAnimationRequest(FindEnemyAnimation(enemy, "tire"), false, false);
    TirePlay(enemy, "chase", false);
    return nullptr;
}

void AI_State_FakeChase::StepRun(EnemyController& enemy) {
    CharacterMotor* m = motor.get();
    if (!m) {
        phase_ = Phase::Done;
        finished = true;
        return;
    }
    if (phase_ == Phase::Run) {
        float d = std::fabs(startX - enemy.transform()->position().x);
        if (d < maxDist) {
            if (ReadinessGate::gameplayPaused()) return;
            const float top = runCurve.Evaluate(d);
            m->maxSpeed = top;
            // The curve is compared with its value 0.1 units earlier: 8 at distance 6 against 8.2
            // at 5.9 means it is falling. lettingGo stays set from then on, and runTireHanded_
            // lets the animation start just once per run.
            if (top < runCurve.Evaluate(d - 0.1f)) lettingGo = true;
            if (lettingGo && !runTireHanded_) {
                runTireHanded_ = true;
                TirePlay(enemy, "runTire", false);
            }
            m->Command_Move(goRight ? 1.f : -1.f);
            // Measured again after the move command: landing on the end goes on to Stop in this
            // same step, while an overshoot is caught by d < maxDist on the next.
            d = std::fabs(startX - enemy.transform()->position().x);
            if (!engine::Mathf::Approximately(d, maxDist)) return;
        }
        phase_ = Phase::Stop;
    }
    if (phase_ == Phase::Stop) {
        // An exact zero is needed here, so the enemy is told to stop on each step until the motor
        // reports it. finished then follows one step later, through Last.
        if (m->currentSpeed() != 0) {
            m->Command_Move(0);
            return;
        }
        phase_ = Phase::Last;
        return;
    }
    if (phase_ == Phase::Last) {
        phase_ = Phase::Done;
        finished = true;
    }
}

StatePtr<EnemyController> AI_State_FakeChase::ExecuteState(EnemyController& enemy) {
    StepRun(enemy);
    // finished stays true, so the same tire_ request is handed over again on each later step. The
    // state returns no successor and lasts until something outside changes it.
    if (finished) PlayEnemyAnimation(enemy, tire_);
    return nullptr;
}

StatePtr<EnemyController> AI_State_FakeChase::ExitState(EnemyController&) {
    phase_ = Phase::Done;
    return nullptr;
}

std::string AI_State_FakeChase::ProcessSave() {
    return RecordText(AI_State_FakeChase_SaveParams{engine::WriteFieldValue(runCurve), idleTime, goRight});
}

void AI_State_FakeChase::RestoreFromSave(const std::string& savedData) {
    AI_State_FakeChase_SaveParams r{engine::WriteFieldValue(runCurve), idleTime, goRight};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_FakeChase")) return;
    // Read into a local curve first: a value that is not a curve leaves runCurve, idleTime and
    // goRight all as they were.
    engine::AnimationCurve curve;
    if (!engine::ReadFieldValue(r.runCurve, curve)) {
        engine::Log::Error("save of AI_State_FakeChase: runCurve is not a curve");
        return;
    }
    runCurve = std::move(curve);
    idleTime = r.idleTime;
    goRight = r.goRight;
}

}  // namespace tavlin
