/*
 * Drives a guard from the sight of a child to an arrest, a search or exhaustion. EnterState stops
 * the guard, alerts its senses, sets running speed and subscribes to sense events. Those events
 * change just the target, its visibility and its last point, and ExecuteState acts on them at the
 * next step. The way out to another state goes through Lost, Caught or the tiring branch, which
 * set canChangeFrom again before returning the new state. ExitState undoes the alert and the
 * speed.
 */
#include "game/enemies/ai_state_chase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ai_permanent_behaviour.h"
#include "game/enemies/ai_state_arrest.h"
#include "game/enemies/ai_state_tire.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/enemies/enemy_states.h"
#include "game/enemies/senses_alert.h"
#include "game/enemies/stealth_states_key.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct AI_State_Chase_SaveParams {
    StringTouple chased = StringTouple::Empty;
    bool good = false;
    bool playAnim = false;
    float chaseStartPoint = 0;
    template <class V> void SaveFields(V& v) {
        v("chased", chased);
        v("good", good);
        v("playAnim", playAnim);
        v("chaseStartPoint", chaseStartPoint);
    }
};

float ChaseX(const engine::Component& c) { return c.transform()->position().x; }
// Zero counts as positive, so a standing guard matches a child running right but not one running
// left.
float ChaseSign(float v) { return v >= 0 ? 1.f : -1.f; }

bool ChaseSees(const EnemySenses& senses, const CharacterControler* child) {
    return std::any_of(senses.seenObjects.begin(), senses.seenObjects.end(),
                       [child](const engine::Ref<CharacterControler>& c) { return c.get() == child; });
}

float ChaseDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// startKnown_ keeps its default of true here, so EnterState uses the given x and not the guard's
// own position.
AI_State_Chase::AI_State_Chase(CharacterControler* chased, bool playAnim, StatePtr<EnemyController> previousState,
                               float chaseStartPoint)
    : chased(chased), playAnim(playAnim), previousState(std::move(previousState)), chaseStartPoint(chaseStartPoint) {}

StatePtr<EnemyController> AI_State_Chase::EnterState(EnemyController& owner) {
    canChangeFrom = false;
    good = false;
    timeElapsed = 0;
    owner_ = &owner;
    sense = owner.senses.get();
    EnemySenses* senses = sense.get();
    if (senses) senses->isLookingBack = false;
    // Without a permanent behaviour the tiring values stay as they are, and checkTire is false by
    // default.
    if (const AI_PermanentBehaviour* p = owner.permanentBehaviour.get()) {
        checkTire = p->canBeTired;
        timeToTire = p->timeToTire;
    }
    if (!startKnown_) {
        chaseStartPoint = ChaseX(owner);
        startKnown_ = true;
    }
    CharacterMotor* motor = owner.motor.get();
    if (motor) motor->Zero_Speed();
    if (senses) AlertSenses(*senses);
    if (playAnim)
        PlaySurprise(owner);
    else
        good = true;
    subscription_.Subscribe(senses, this);
    // ExitState puts the multiplier back to 1, so the running speed does not leak into the next
    // state.
    if (motor) motor->speedMultiplier = motor->runningModifier;
    if (!chaseAnim_) chaseAnim_ = EnemyAnimationRequest(FindEnemyAnimation(owner, "chase"), true, false);
    return nullptr;
}

void AI_State_Chase::KeepStorage(AI_State_Chase& old) {
    // The subscription is taken over paused, so no event arrives through it until EnterState
    // subscribes this chase.
    subscription_ = std::move(old.subscription_);
    subscription_.Pause();
    chaseAnim_ = std::move(old.chaseAnim_);
    surprise_ = std::move(old.surprise_);
    surpriseDone_ = std::move(old.surpriseDone_);
}

void AI_State_Chase::PlaySurprise(EnemyController& owner) {
    AnimRecord record = FindEnemyAnimation(owner, "zaskoczenie");
    // With no such animation nothing will report its end, and the run then starts through
    // kSurpriseLimit in ExecuteState.
    if (!record) return;
    RenewEnemyAnimationRequest(surprise_, std::move(record), false, true);
    if (!surpriseDone_) surpriseDone_ = WhileEnemyState(owner, this, [this](EnemyController&) { good = true; });
    surprise_->onFinish.push_back(surpriseDone_);
    PlayEnemyAnimation(owner, surprise_);
}

// The search receives the earlier state and the start x along with the child, so the way back
// survives the change of state.
StatePtr<EnemyController> AI_State_Chase::Lost(EnemyController& owner) {
    canChangeFrom = true;
    return owner.states.Take<AI_State_Search>(StealthStatesKey(), chased.get(), previousState, chaseStartPoint);
}

// The arrest receives the child alone. The earlier state and the start x end with the chase.
StatePtr<EnemyController> AI_State_Chase::Caught(EnemyController& owner) {
    if (owner.motor) owner.motor->Zero_Speed();
    canChangeFrom = true;
    return owner.states.Take<AI_State_Arrest>(StealthStatesKey(), chased.get());
}

StatePtr<EnemyController> AI_State_Chase::ExecuteState(EnemyController& owner) {
    EnemySenses* senses = sense.get();
    CharacterControler* child = chased.get();
    if (!good) {
        timeElapsed += engine::Time::deltaTime();
        // The comparison is strict and this branch returns in any case. With steps of 0.5 s, the
        // third brings the clock to exactly 1.5 and changes nothing, the fourth sets good, and the
        // guard runs from the fifth.
        if (timeElapsed > kSurpriseLimit) good = true;
        // During the surprise the child counts as lost when it is both out of sight and out of
        // detect range. Either one alone keeps the guard waiting.
        if (objectVisiable || !child || (senses && senses->IsInDetectRange(*child))) return nullptr;
        return Lost(owner);
    }
    PlayEnemyAnimation(owner, chaseAnim_);
    const float x = ChaseX(owner);
    if (child && senses) {
        CharacterControler* other = child->getOtherCharacter();
        // The other child must be seen and allowed as a target, and also be strictly nearer along
        // x, unless the chased one is out of sight. With the guard at 10, the chased child at 4
        // and the other at 13, the distances are 6 and 3, so the guard switches. Equal distances
        // keep the current target.
        if (other && ChaseSees(*senses, other) && owner.CanChaseCharacter(*other) &&
            (std::fabs(x - ChaseX(*child)) > std::fabs(x - ChaseX(*other)) || !objectVisiable)) {
            chased = other;
            child = other;
            // The new target is already among the seen objects, so it is marked visible here
            // without waiting for a spotted event.
            objectVisiable = true;
        }
    }
    CharacterMotor* motor = owner.motor.get();
    if (child && objectVisiable) {
        if (checkTire) {
            const float mine = motor ? motor->currentSpeed() : 0;
            const float theirs = child->movement ? child->movement->currentSpeed() : 0;
            // The clock runs while both head the same way and the child is faster, such as 5
            // against 4. One step in which that fails sets it back to zero, so timeToTire measures
            // an unbroken stretch.
            if (ChaseSign(mine) == ChaseSign(theirs) && std::fabs(theirs) > std::fabs(mine))
                timePassed += engine::Time::deltaTime();
            else
                timePassed = 0;
            if (timePassed > timeToTire) {
                canChangeFrom = true;
                return owner.states.Take<AI_State_Tire>(StealthStatesKey(), child, previousState, chaseStartPoint, 0.f);
            }
        }
        // Tested before moving, so a guard already close enough arrests without another step. The
        // offset given to the motor is signed: a child at 4 and a guard at 10 give -6. If the
        // motor refuses the move, the guard gives up and searches.
        if (senses && senses->IsInCloseRange(*child)) return Caught(owner);
        if (motor && !motor->Command_Move(ChaseX(*child) - x)) {
            motor->Zero_Speed();
            return Lost(owner);
        }
        return nullptr;
    }
    if (!child) return nullptr;
    // An unseen child within detect range is still followed. Here a refused move, or having no
    // motor, ends in an arrest, unlike the visible case above, where a refused move leads to a
    // search.
    if (senses && senses->IsInDetectRange(*child)) {
        const bool moved = motor && motor->Command_Move(ChaseX(*child) - x);
        if (moved && !senses->IsInCloseRange(*child)) return nullptr;
        return Caught(owner);
    }
    return Lost(owner);
}

StatePtr<EnemyController> AI_State_Chase::ExitState(EnemyController& owner) {
    if (EnemySenses* senses = sense.get()) CalmSenses(*senses);
    if (owner.motor) owner.motor->speedMultiplier = 1;
    // Paused and not dropped, so that KeepStorage can pass the subscription on to the next chase.
    subscription_.Pause();
    return nullptr;
}

void AI_State_Chase::HandleSensesEvents(engine::Object*, const InteractionEventArguments& args) {
    CharacterControler* c = args.target ? args.target->GetComponent<CharacterControler>() : nullptr;
    if (!c) return;
    if (args.type == InteractionEventArguments::EventType::PlayerSpotted) {
        if (c == chased.get()) {
            objectVisiable = true;
            return;
        }
        const EnemySenses* senses = sense.get();
        const EnemyController* owner = owner_.get();
        if (!senses || !owner) return;
        const engine::Vector3 at = senses->transform()->position();
        const engine::Vector3 pos = c->transform()->position();
        // The newcomer is measured against lastPoint, not against where the chased child is now.
        // If lastPoint is 8 units from the senses, a child spotted 5 away is taken and one 9 away
        // is ignored.
        if (ChaseDistance(pos, at) < ChaseDistance(lastPoint, at) && owner->CanChaseCharacter(*c)) {
            chased = c;
            objectVisiable = true;
            lastPoint = pos;
        }
    } else if (args.type == InteractionEventArguments::EventType::LostVision && c == chased.get()) {
        objectVisiable = false;
        lastPoint = c->transform()->position();
        // The check comes first so that the text is not built when this log level is off.
        if (engine::Log::Enabled(engine::LogType::Log))
            engine::Log::Info("Chase lost sight at " + std::to_string(lastPoint.x) + ", " + std::to_string(lastPoint.y));
    }
}

std::string AI_State_Chase::ProcessSave() {
    // The values follow the field order of the struct. previousState is not part of the record.
    return RecordText(AI_State_Chase_SaveParams{IdOf(chased.get()), good, playAnim, chaseStartPoint});
}

void AI_State_Chase::RestoreFromSave(const std::string& savedData) {
    // The current values serve as defaults, and NaN marks a start x the record did not supply.
    // Zero could not do this, as it is a valid world position. When NaN remains, startKnown_ turns
    // false and EnterState takes the guard's own x.
    AI_State_Chase_SaveParams r{IdOf(chased.get()), good, playAnim, std::numeric_limits<float>::quiet_NaN()};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Chase")) return;
    chased = r.chased.IsNull() ? nullptr : Resolve<CharacterControler>(r.chased);
    good = r.good;
    playAnim = r.playAnim;
    startKnown_ = !std::isnan(r.chaseStartPoint);
    chaseStartPoint = startKnown_ ? r.chaseStartPoint : 0;
}

}  // namespace tavlin
