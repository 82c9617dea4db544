/*
 * Runs an enemy: Awake gathers its components and builds the state machine, a routine starts the
 * permanent behaviour once the init gate opens, and Update steps the machine and then the time-out
 * count while gameplay is ready. Apart from the machine's own transitions, an armed behaviour can
 * take over when its time is up. The trigger callbacks track the slope zones the enemy stands in
 * and feed the motor from the one entered last.
 */
#include "game/enemies/enemy_controller.h"

#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/debug_gui.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/core/state_registry.h"
#include "game/core/readiness_gate.h"
#include "game/core/player_arrest.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/ground_angle.h"
#include "game/pools/simple_poolable.h"

namespace tavlin {

// Without a motor the sign of the x scale is the facing, which is what Flip then negates.
bool EnemyController::isGoingRight() const { return motor ? motor->isGoingRight() : transform()->localScale().x > 0; }

void EnemyController::Flip() {
    if (motor) {
        motor->Flip();
        return;
    }
    engine::Vector3 s = transform()->localScale();
    s.x = -s.x;
    transform()->SetLocalScale(s);
}

// Arming again restarts the count with the new behaviour; a null behaviour leaves a running count
// as it is.
void EnemyController::StartTimeOutBehaviour(AI_Behaviour* a, float t) {
    if (!a) return;
    maxTime = t;
    tm = 0;
    timeOutBehave = a;
    useTmCoroutine = true;
}

void EnemyController::StopTimeOutCountDown() {
    useTmCoroutine = false;
    timeOutBehave = nullptr;
}

// Without a permanent behaviour no child is chased; reactOnlyToRed narrows the chase to a child
// with isRed set.
bool EnemyController::CanChaseCharacter(const CharacterControler& other) const {
    const AI_PermanentBehaviour* p = permanentBehaviour.get();
    return p && p->agressive && (!p->reactOnlyToRed || other.myState.isRed);
}

void EnemyController::KillMe() { engine::Destroy(gameObject()); }

CharacterControler* EnemyController::lastReferringTarget() const { return lastReferringTarget_.get(); }
void EnemyController::lastReferringTarget(CharacterControler* child) { lastReferringTarget_ = child; }

void EnemyController::SetReferringTarget(engine::GameObject* objectUsing) {
    lastReferringTarget_ = objectUsing ? objectUsing->GetComponent<CharacterControler>() : nullptr;
}

std::string EnemyController::StateLabel() const {
    if (!stateMachine || !stateMachine->currentMachineState()) return {};
    return StateRegistry<EnemyController>::NameOf(*stateMachine->currentMachineState());
}

void EnemyController::OnGuiFunction() {
    engine::Camera* camera = engine::Camera::main();
    if (!stateMachine || !stateMachine->currentMachineState() || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    // The label's y runs opposite to the camera's: on a screen 1080 high, a point at 200 is drawn
    // at 880.
    engine::DebugGui::Label({screen.x, static_cast<float>(engine::Application::screenHeight()) - screen.y, 120, 50},
                            StateLabel());
}

void EnemyController::Awake() {
    senses = GetComponent<EnemySenses>();
    if (!motor) motor = GetComponent<CharacterMotor>();
    // A machine that is already there is kept, and the logging below is then not attached to it.
    if (!stateMachine) {
        stateMachine = std::make_unique<StateMachine<EnemyController>>(*this, nullptr);
        // The handler captures a reference instead of the bare pointer, so a call after the enemy
        // is gone does nothing.
        engine::Ref<EnemyController> self = this;
        // The state entered, not the current one: a state whose entering hands on at once
        // (a success passing to its fallback) is reported before its successor.
        stateMachine->OnStateChange.Subscribe([self](const StatePtr<EnemyController>& entered) {
            if (self && engine::Log::Enabled(engine::LogType::Log))
                engine::Log::Info(self->gameObject()->name() + " state: " +
                                  (entered ? StateRegistry<EnemyController>::NameOf(*entered) : std::string()));
        });
    }
    if (!animator) animator = GetComponentInChildren<Animations>();
    poolable = GetComponent<SimplePoolable>();
    if (SimplePoolable* pool = poolable.get()) {
        engine::Ref<EnemyController> self = this;
        // Back in the pool the enemy drops its state without leaving it; its persistent state stays.
        pool->OnReturnedToPool.Subscribe([self] {
            if (self && self->stateMachine) self->stateMachine->ForceState(nullptr);
        });
    }
}

void EnemyController::Start() { StartRoutine(FirstRun()); }

engine::Routine EnemyController::FirstRun() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // Until this is set, CanChaseCharacter answers no.
    permanentBehaviour = GetComponent<AI_PermanentBehaviour>();
    if (AI_PermanentBehaviour* p = permanentBehaviour.get()) p->StartBehaviour(*this);
    engine::Ref<EnemyController> self = this;
    debugLabel_.Add([self] {
        if (self) self->OnGuiFunction();
    });
}

void EnemyController::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    stateMachine->Update();
    // Stepped after the machine, so canChangeFrom is asked of the state that this frame's update
    // left current.
    StepTimeOut();
}

void EnemyController::StepTimeOut() {
    // A state that refuses changes holds the count where it stands.
    const StatePtr<EnemyController>& current = stateMachine->currentMachineState();
    if (!useTmCoroutine || !current || !current->canChangeFrom || PlayerArrest::arrest || ReadinessGate::gameplayPaused())
        return;
    tm += engine::Time::deltaTime();
    if (tm < maxTime) return;
    // Disarmed before the behaviour starts, because starting it may arm a new count that clearing
    // the flag afterwards would cancel. With maxTime 2 and frames of 0.5 s, the start falls on the
    // fourth counted frame.
    useTmCoroutine = false;
    if (AI_Behaviour* next = timeOutBehave.get()) next->StartBehaviour(this);
}

void EnemyController::OnDestroy() {
    debugLabel_.Remove();
    engine::Vector3 p = transform()->position();
    char where[64];
    // Text beyond the 64 bytes is cut and still terminated, so huge coordinates shorten the line
    // instead of overrunning the buffer.
    std::snprintf(where, sizeof where, " ends at (%.2f, %.2f) in ", p.x, p.y);
    engine::Log::Info(gameObject()->name() + where + StateLabel());
}

void EnemyController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("GroundAngle")) return;
    GroundAngle* zone = other->GetComponent<GroundAngle>();
    if (!zone || !motor) return;
    motor->downHill = zone->downHill;
    motor->modifier = zone->modifier;
    // Removing the zone first keeps it from being listed twice and moves a zone entered again to
    // the end. If the list is still full, the oldest entry gives up its slot for the write below.
    Untrack(zone);
    if (slopeCount_ == kSlopeZones) Untrack(slopes_[0].get());
    slopes_[slopeCount_++] = zone;
}

void EnemyController::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("GroundAngle")) return;
    GroundAngle* zone = other->GetComponent<GroundAngle>();
    if (!zone || !motor) return;
    Untrack(zone);
    // Still inside another zone: its values stand, even when they equal the one just left.
    if (slopeCount_ > 0) {
        // The last entry is the zone entered most recently. After entering A and then B, leaving B
        // restores A's values, while leaving A sets B's again.
        if (GroundAngle* inside = slopes_[slopeCount_ - 1].get()) {
            motor->downHill = inside->downHill;
            motor->modifier = inside->modifier;
            return;
        }
    }
    // The modifier is cleared only while the motor still carries this zone's values, so one set
    // since by something else stands.
    if (motor->downHill == zone->downHill && motor->modifier == zone->modifier) motor->modifier = 0;
}

void EnemyController::Untrack(const GroundAngle* zone) {
    // Compacts in place and keeps the order of entry, dropping zones that no longer exist along
    // with the given one. Since kept never passes i, no entry is overwritten before it is read.
    size_t kept = 0;
    for (size_t i = 0; i < slopeCount_; ++i)
        if (slopes_[i] && slopes_[i].get() != zone) slopes_[kept++] = slopes_[i];
    for (size_t i = kept; i < slopeCount_; ++i) slopes_[i] = nullptr;
    slopeCount_ = kept;
}

}  // namespace tavlin
