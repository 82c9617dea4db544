/*
 * Moves an enemy to a place one step at a time and picks what follows. On entry a state requests
 * its animation and, in most cases, prepares the motor's speed. Each step then measures the
 * remaining distance, sends the motor one command and returns null to stay or a new state to hand
 * over. On exit the walks to a point and the search undo their speed changes on the motor, which
 * every state shares, so speeds must be noted before they are altered. Save records carry a walk's
 * settings as text, with path points stored as ids and looked up again on restore.
 */
#include "game/enemies/enemy_moving_states.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/ai_path_point.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

using Motor = CharacterMotor;

// Zero counts as positive, so the result is 1 or -1 and never 0. That leaves 0 free in prevSign to
// mean that no step has been measured yet.
float MovingSign(float v) { return v >= 0 ? 1.f : -1.f; }

// Arrived once within this share of 0.4 units: a faster walk stops farther out.
float MovingArrivalDistance(const Motor& motor, float topSpeed) {
    // With startingMaxSpeed 4, a walk at 2 arrives within 0.2 units and a walk at 6 within 0.6.
    // The fallback of 0.4 also avoids dividing by zero.
    return motor.startingMaxSpeed > 0 ? topSpeed / motor.startingMaxSpeed * 0.4f : 0.4f;
}

// Chooses between one caller-given tag and the default pair. The tag argument is ignored unless
// customTag is set, which is why callers wanting the default can pass an empty one.
AnimRecord MovingWalkRecord(const EnemyController& owner, bool customTag, const std::string& tag) {
    if (customTag) return FindEnemyAnimation(owner, tag);
    static const std::array<TagRef, 2> walk{"walk", "normal"};
    return FindEnemyAnimation(owner, walk);
}

// A null id is a normal saved value, written when the state had no point, so it skips the lookup
// and gives null.
AI_Path_Point* MovingPointOf(const StringTouple& id) { return id.IsNull() ? nullptr : Resolve<AI_Path_Point>(id); }

// The save record of AI_State_GoToPoint. ProcessSave and RestoreFromSave fill it by position, so
// the members must stay in the same order as those two lists. The key strings are the stored
// format: renaming one cuts the link to existing saves.
struct AI_State_GoToPoint_SaveParams {
    StringTouple p = StringTouple::Empty;
    bool dontInteruptOtherAnims = false;
    float transitionPoint = 0;
    float movingSpeed = -1;
    bool customTag = false;
    std::string tag;
    bool shouldDeccelerate = false;
    float decc = 0;
    float slowdownDist = 0;
    bool moveFree = false;
    template <class V> void SaveFields(V& v) {
        v("p", p);
        v("dontInteruptOtherAnims", dontInteruptOtherAnims);
        v("transitionPoint", transitionPoint);
        v("movingSpeed", movingSpeed);
        v("customTag", customTag);
        v("tag", tag);
        v("shouldDeccelerate", shouldDeccelerate);
        v("decc", decc);
        v("slowdownDist", slowdownDist);
        v("moveFree", moveFree);
    }
};

// Differs from the record above in holding a list of tags and in leaving out moveFree, which
// EnterState works out again from the motor and the point. It is filled by position as well.
struct AI_State_GoToPoint_Drone_SaveParams {
    StringTouple p = StringTouple::Empty;
    float transitionPoint = 0;
    float movingSpeed = -1;
    bool customTag = false;
    std::vector<std::string> tag;
    bool shouldDeccelerate = false;
    float decc = 0;
    float slowdownDist = 0;
    template <class V> void SaveFields(V& v) {
        v("p", p);
        v("transitionPoint", transitionPoint);
        v("movingSpeed", movingSpeed);
        v("customTag", customTag);
        v("tag", tag);
        v("shouldDeccelerate", shouldDeccelerate);
        v("decc", decc);
        v("slowdownDist", slowdownDist);
    }
};

// lastWaypoint is written as 0 and ignored on restore; startingpoint is the one value that comes
// back.
struct AI_State_GoBackToPoint_SaveParams {
    int lastWaypoint = 0;
    float startingpoint = 0;
    template <class V> void SaveFields(V& v) {
        v("lastWaypoint", lastWaypoint);
        v("startingpoint", startingpoint);
    }
};

struct AI_State_Move_Search_SaveParams {
    StringTouple point = StringTouple::Empty;
    template <class V> void SaveFields(V& v) { v("point", point); }
};

// Ends a walk with a fresh idle wrapped in a success or a failure state, so the outcome is
// reported through the type of the state returned.
StatePtr<EnemyController> MovingIdleWith(bool success) {
    auto idle = std::make_shared<AI_State_Idle>();
    if (success) return std::make_shared<AI_State_Success>(idle);
    return std::make_shared<AI_State_OnFailure>(idle);
}

}  // namespace

// ---- AI_State_GoToPoint ----

AI_State_GoToPoint::AI_State_GoToPoint(AI_Path_Point* point, float movingSpeed, bool customTag, std::string tag,
                                       bool slowdown, float slowdownspeed, float dist, bool dontinterupt)
    : p(point), movingSpeed(movingSpeed), customTag(customTag), tag(std::move(tag)), shouldDeccelerate(slowdown),
      decc(slowdownspeed), slowdownDist(dist), dontInteruptOtherAnims(dontinterupt) {
    // The x is copied once, here. The walk along the ground keeps aiming at it even if the point
    // moves later, while FreeArrival asks the point for its position at every step.
    if (point) transitionPoint = point->transform()->position().x;
}

StatePtr<EnemyController> AI_State_GoToPoint::EnterState(EnemyController& owner) {
    Motor* motor = owner.motor.get();
    if (motor) {
        motor->speedMultiplier = 1;
        // Must be read before anything changes the motor's speeds, because ExitState writes this
        // value back.
        startMaxSpeed = motor->maxSpeed;
        // Tells ExitState that startMaxSpeed holds a real reading. Without it, leaving a state
        // that was never entered would set the motor's top speed to the default 0.
        entered_ = true;
    }
    AI_Path_Point* point = p.get();
    if (!point) return nullptr;  // the first step hands on to an idle
    AnimRecord walk = MovingWalkRecord(owner, customTag, tag);
    // walk_ may hold a request taken over from the replaced state through KeepStorage, so it is
    // renewed rather than simply built.
    RenewEnemyAnimationRequest(walk_, walk, true, true);
    PlayEnemyAnimation(owner, walk_);
    // The second request is what ExecuteState replays each step. Otherwise it has to be cleared,
    // since KeepStorage may have brought one over from the old state and it would be replayed as
    // well.
    if (dontInteruptOtherAnims)
        RenewEnemyAnimationRequest(walkAgain_, walk, true, false);
    else
        walkAgain_ = nullptr;
    // The walk's speed goes into currentmaxSpeed and leaves maxSpeed alone; the arrival distance
    // in SnappedWalk is therefore measured from currentmaxSpeed too.
    if (motor && movingSpeed > 0) motor->currentmaxSpeed = movingSpeed;
    // Either condition is enough: a motor without gravity flies even to a point on the path, and a
    // point off the path is approached by its full position even by a walker.
    moveFree = (motor && motor->mode() == Motor::MovementMode::NoGravity) || !point->snapToPath;
    owner.lastWaypoint = point;
    return nullptr;
}

StatePtr<EnemyController> AI_State_GoToPoint::ExecuteState(EnemyController& owner) {
    // No point to go to (a go-back restored without its last waypoint): stand instead.
    if (!p) return std::make_shared<AI_State_Idle>();
    // The first step sends no movement and replays no animation; walking begins with the second.
    if (firstTime) {
        firstTime = false;
        return nullptr;
    }
    if (walkAgain_) PlayEnemyAnimation(owner, walkAgain_);
    if (!owner.motor) return nullptr;
    return moveFree ? FreeArrival(owner) : SnappedWalk(owner);
}

// Walks along x towards transitionPoint. Arrival means being within the arrival distance or having
// just crossed the point, and a refused move command ends the walk in failure.
StatePtr<EnemyController> AI_State_GoToPoint::SnappedWalk(EnemyController& owner) {
    Motor& motor = *owner.motor;
    const float x = owner.transform()->position().x;
    const float d = x - transitionPoint;
    // Catches a step that jumps over the arrival zone: going from d = -0.5 to d = 0.6 with an
    // arrival distance of 0.4 never lands inside it, but the sign change counts as arrival. A
    // crossing that ends 2 or more units away does not count, and the enemy walks back.
    const bool overshot = prevSign != 0 && MovingSign(d) != prevSign && std::fabs(d) < 2;
    prevSign = MovingSign(d);
    // Lowers maxSpeed towards 1, not towards a stop, so the enemy still reaches the point. With
    // maxSpeed 3, decc 4 and a step of 0.02 s it drops by 0.08 a step and reaches 1 after about
    // half a second.
    if (shouldDeccelerate && std::fabs(d) < slowdownDist)
        motor.maxSpeed = engine::Mathf::MoveTowards(motor.maxSpeed, 1, decc * engine::Time::deltaTime());
    if (!overshot && std::fabs(d) > MovingArrivalDistance(motor, motor.currentmaxSpeed)) {
        // Input is full from 1 unit away and shrinks with the distance inside that: at 0.5 units
        // left it is 0.5.
        if (!motor.Command_Move(std::clamp(transitionPoint - x, -1.f, 1.f))) return MovingIdleWith(false);
        return nullptr;
    }
    motor.Command_Move(0);
    return Arrive(owner);
}

// Approaches the point's gotoPoint and measures the distance on both axes, unlike SnappedWalk. The
// crossing test looks at x alone. Results of the move commands are not examined, so no failure is
// returned from here.
StatePtr<EnemyController> AI_State_GoToPoint::FreeArrival(EnemyController& owner) {
    Motor& motor = *owner.motor;
    AI_Path_Point& point = *p;
    const engine::Vector2 at = motor.offsetPosition();
    const engine::Vector2 target = point.gotoPoint();
    const float dx = at.x - target.x;
    const bool overshot = prevSign != 0 && MovingSign(dx) != prevSign && std::fabs(dx) < 2;
    prevSign = MovingSign(dx);
    if ((target - at).magnitude() > 0.2f && !overshot) {
        // A flyer moves straight at the point; a walker walks toward it along the ground.
        if (motor.mode() == Motor::MovementMode::NoGravity)
            motor.Command_FreeMoveTowards({target.x, target.y, 0});
        else
            motor.Command_Move(std::clamp(-dx, -1.f, 1.f));
        return nullptr;
    }
    // Has to come before the order is started, so that the order finds the motor already in
    // Standard mode at a point that belongs to the path.
    if (point.snapToPath) motor.SwitchMode(Motor::MovementMode::Standard);
    if (AI_Behaviour* next = point.startBehaviour.get()) {
        owner.lastWaypoint = &point;
        next->StartBehaviour(&owner);
        return nullptr;
    }
    // Without an order, a free arrival stops at once and ends in a plain idle, not in the success
    // state that Arrive returns.
    motor.Zero_Speed();
    return std::make_shared<AI_State_Idle>();
}

// An order on the point is started at once, even while the enemy is still moving. Without one the
// state stays, and SnappedWalk keeps sending zero input on arrival, until the speed has fallen
// below 0.05.
StatePtr<EnemyController> AI_State_GoToPoint::Arrive(EnemyController& owner) {
    Motor& motor = *owner.motor;
    AI_Path_Point& point = *p;
    if (AI_Behaviour* next = point.startBehaviour.get()) {
        owner.lastWaypoint = &point;
        next->StartBehaviour(&owner);
        return nullptr;
    }
    // Success only once the enemy has come to rest.
    if (std::fabs(motor.currentSpeed()) >= 0.05f) return nullptr;
    motor.Zero_Speed();
    return MovingIdleWith(true);
}

// Undoes EnterState and the slow-down. startMaxSpeed is written after RestoreFromSpecialMovement
// so that it has the last word on currentmaxSpeed.
StatePtr<EnemyController> AI_State_GoToPoint::ExitState(EnemyController& owner) {
    Motor* motor = owner.motor.get();
    if (!motor || !entered_) return nullptr;
    if (movingSpeed > 0) motor->RestoreFromSpecialMovement(true);
    motor->currentmaxSpeed = startMaxSpeed;
    // The slow-down lowered the motor's own top speed; it is the walk's only.
    if (shouldDeccelerate) motor->maxSpeed = startMaxSpeed;
    return nullptr;
}

std::string AI_State_GoToPoint::ProcessSave() {
    return RecordText(AI_State_GoToPoint_SaveParams{IdOf(p.get()), dontInteruptOtherAnims, transitionPoint, movingSpeed,
                                                    customTag, tag, shouldDeccelerate, decc, slowdownDist, moveFree});
}

// The record starts out with the present values, so a field the reader leaves alone keeps its
// setting. Reading goes into this local copy first: empty or unreadable text returns early with
// the state untouched.
void AI_State_GoToPoint::RestoreFromSave(const std::string& savedData) {
    AI_State_GoToPoint_SaveParams r{IdOf(p.get()), dontInteruptOtherAnims, transitionPoint, movingSpeed, customTag, tag,
                                    shouldDeccelerate, decc, slowdownDist, moveFree};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_GoToPoint")) return;
    // May come back null, in which case ExecuteState turns to an idle.
    p = MovingPointOf(r.p);
    dontInteruptOtherAnims = r.dontInteruptOtherAnims;
    transitionPoint = r.transitionPoint;
    movingSpeed = r.movingSpeed;
    customTag = r.customTag;
    tag = r.tag;
    shouldDeccelerate = r.shouldDeccelerate;
    decc = r.decc;
    slowdownDist = r.slowdownDist;
    moveFree = r.moveFree;
    AI_Path_Point* point = p.get();
    engine::Log::Info("AI_State_GOTOPOINT recovery: point is + " + (point ? point->gameObject()->name() : "null") +
                      "ID: " + r.p.t1 + "/" + r.p.t2);
}

// ---- AI_State_GoToPoint_Drone ----

AI_State_GoToPoint_Drone::AI_State_GoToPoint_Drone(AI_Path_Point* point, float movingSpeed, bool customTag,
                                                   std::vector<std::string> tag, bool slowdown, float slowdownspeed,
                                                   float dist)
    : p(point), movingSpeed(movingSpeed), customTag(customTag), tag(std::move(tag)), shouldDeccelerate(slowdown),
      decc(slowdownspeed), slowdownDist(dist) {
    if (point) transitionPoint = point->transform()->position().x;
}

StatePtr<EnemyController> AI_State_GoToPoint_Drone::EnterState(EnemyController& owner) {
    Motor* motor = owner.motor.get();
    if (motor) {
        startMaxSpeed = motor->maxSpeed;
        entered_ = true;
    }
    AI_Path_Point* point = p.get();
    if (!point) return nullptr;
    AnimRecord walk;
    if (customTag) {
        // MovingWalkRecord takes a single tag, so a search by several is done here.
        std::vector<TagRef> tags(tag.begin(), tag.end());
        walk = FindEnemyAnimation(owner, tags);
    } else {
        walk = MovingWalkRecord(owner, false, {});
    }
    RenewEnemyAnimationRequest(walk_, walk, true, false);
    PlayEnemyAnimation(owner, walk_);
    // Unlike AI_State_GoToPoint, this overrides maxSpeed itself. That is why ExitState restores
    // maxSpeed whether or not a slow-down was asked for.
    if (motor && movingSpeed > 0) motor->maxSpeed = movingSpeed;
    moveFree = (motor && motor->mode() == Motor::MovementMode::NoGravity) || !point->snapToPath;
    owner.lastWaypoint = point;
    return nullptr;
}

// Measures the distance once per step for both ways of moving, then either flies straight at the
// point or walks along x. Only the walk can end in failure.
StatePtr<EnemyController> AI_State_GoToPoint_Drone::ExecuteState(EnemyController& owner) {
    if (!p) return std::make_shared<AI_State_Idle>();
    PlayEnemyAnimation(owner, walk_);
    if (!owner.motor) return nullptr;
    Motor& motor = *owner.motor;
    AI_Path_Point& point = *p;
    const engine::Vector3 pointAt = point.transform()->position();
    const engine::Vector2 at = motor.offsetPosition();
    const float dist = (pointAt.xy() - at).magnitude();
    // Arrival by overshoot means the distance has started to grow, whichever direction the enemy
    // came from: 1.5 on the last step and 1.6 now ends the approach. A prevDist of 0 marks that
    // nothing has been measured yet.
    const bool overshot = prevDist != 0 && prevDist < dist;
    prevDist = dist;
    const float x = owner.transform()->position().x;
    const float d = x - transitionPoint;
    // The slow-down compares x alone, also in free flight, so a flyer high above the point already
    // counts as near.
    if (shouldDeccelerate && std::fabs(d) < slowdownDist)
        motor.maxSpeed = engine::Mathf::MoveTowards(motor.maxSpeed, 1, decc * engine::Time::deltaTime());
    if (moveFree) {
        if (dist > 0.2f && !overshot) {
            // Turns a flyer that faces away from the point before it is sent there, for example
            // one facing left with the point on its right.
            const bool pointOnRight = pointAt.x > at.x;
            if (pointAt.x == at.x || pointOnRight != motor.isGoingRight()) motor.Flip();
            motor.Command_FreeMoveTowards(pointAt);
            return nullptr;
        }
        return Arrive(owner, true);
    }
    // Because maxSpeed is also what the slow-down lowers, the arrival distance shrinks with it:
    // with startingMaxSpeed 4, slowing from 4 to 1 takes it from 0.4 to 0.1.
    if (!overshot && std::fabs(d) > MovingArrivalDistance(motor, motor.maxSpeed)) {
        if (!motor.Command_Move(std::clamp(transitionPoint - x, -1.f, 1.f))) return MovingIdleWith(false);
        return nullptr;
    }
    motor.Command_Move(0);
    return Arrive(owner, false);
}

// Shared end of both ways of moving. The mode switch precedes the order, and an order takes
// priority over any idle. A flyer without one stops dead and idles; a walker waits until it is
// nearly at rest and then reports success.
StatePtr<EnemyController> AI_State_GoToPoint_Drone::Arrive(EnemyController& owner, bool freeArrival) {
    Motor& motor = *owner.motor;
    AI_Path_Point& point = *p;
    if (freeArrival && point.snapToPath) motor.SwitchMode(Motor::MovementMode::Standard);
    if (AI_Behaviour* next = point.startBehaviour.get()) {
        owner.lastWaypoint = &point;
        next->StartBehaviour(&owner);
        return nullptr;
    }
    if (freeArrival) {
        motor.Zero_Speed();
        return std::make_shared<AI_State_Idle>();
    }
    if (std::fabs(motor.currentSpeed()) >= 0.05f) return nullptr;
    motor.Zero_Speed();
    return MovingIdleWith(true);
}

StatePtr<EnemyController> AI_State_GoToPoint_Drone::ExitState(EnemyController& owner) {
    Motor* motor = owner.motor.get();
    if (!motor || !entered_) return nullptr;
    if (movingSpeed > 0) motor->RestoreFromSpecialMovement(false);
    // Last on purpose: both movingSpeed and the slow-down write maxSpeed, and this puts the entry
    // value back whatever the call above did.
    motor->maxSpeed = startMaxSpeed;
    return nullptr;
}

std::string AI_State_GoToPoint_Drone::ProcessSave() {
    return RecordText(AI_State_GoToPoint_Drone_SaveParams{IdOf(p.get()), transitionPoint, movingSpeed, customTag, tag,
                                                          shouldDeccelerate, decc, slowdownDist});
}

void AI_State_GoToPoint_Drone::RestoreFromSave(const std::string& savedData) {
    AI_State_GoToPoint_Drone_SaveParams r{IdOf(p.get()), transitionPoint, movingSpeed, customTag, tag,
                                          shouldDeccelerate, decc, slowdownDist};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_GoToPoint_Drone")) return;
    p = MovingPointOf(r.p);
    transitionPoint = r.transitionPoint;
    movingSpeed = r.movingSpeed;
    customTag = r.customTag;
    tag = r.tag;
    shouldDeccelerate = r.shouldDeccelerate;
    decc = r.decc;
    slowdownDist = r.slowdownDist;
}

// ---- AI_State_GoBackToPoint ----

StatePtr<EnemyController> AI_State_GoBackToPoint::EnterState(EnemyController& owner) {
    canChangeFrom = false;  // nothing takes the enemy away before it is back
    RenewEnemyAnimationRequest(walk_, MovingWalkRecord(owner, false, {}), true, false);
    PlayEnemyAnimation(owner, walk_);
    return nullptr;
}

// Arrives within 0.2 units or when the side changes between two steps, as from 0.3 to -0.25, which
// would otherwise be missed.
StatePtr<EnemyController> AI_State_GoBackToPoint::ExecuteState(EnemyController& owner) {
    const float mv = startingpoint - owner.transform()->position().x;
    const bool arrived = std::fabs(mv) < 0.2f || (prevSign != 0 && prevSign != MovingSign(mv));
    if (!arrived) {
        prevSign = MovingSign(mv);
        if (owner.motor) owner.motor->Command_Move(mv);
        return nullptr;
    }
    // Must be cleared before a state is returned, since EnterState locked the enemy against
    // switches.
    canChangeFrom = true;
    // nextState is not saved, so a restored go-back takes the fallback: a walk to the last
    // waypoint at the motor's own speed. If that waypoint is null too, the new state turns to an
    // idle.
    if (nextState) return nextState;
    return std::make_shared<AI_State_GoToPoint>(owner.lastWaypoint.get(), -1.f, false, "", false, 0.f, 0.f, false);
}

std::string AI_State_GoBackToPoint::ProcessSave() {
    return RecordText(AI_State_GoBackToPoint_SaveParams{0, startingpoint});
}

void AI_State_GoBackToPoint::RestoreFromSave(const std::string& savedData) {
    AI_State_GoBackToPoint_SaveParams r{0, startingpoint};
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_GoBackToPoint")) return;
    startingpoint = r.startingpoint;
}

// ---- AI_State_Move_Search ----

StatePtr<EnemyController> AI_State_Move_Search::EnterState(EnemyController& owner) {
    if (owner.motor) owner.motor->speedMultiplier = owner.motor->sneakingModifier;
    search_ = EnemyAnimationRequest(FindEnemyAnimation(owner, "search"), true, false);
    PlayEnemyAnimation(owner, search_);
    return nullptr;
}

// Returns null in every case, so the search does not end by itself and something else must replace
// it. Within 0.2 units of the point it stops sending moves and replaying the animation.
StatePtr<EnemyController> AI_State_Move_Search::ExecuteState(EnemyController& owner) {
    AI_Path_Point* target = point.get();
    if (!target) return nullptr;
    const float dx = target->transform()->position().x - owner.transform()->position().x;
    if (std::fabs(dx) < 0.2f) return nullptr;
    if (owner.motor) owner.motor->Command_Move(dx);
    PlayEnemyAnimation(owner, search_);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Move_Search::ExitState(EnemyController& owner) {
    // Sets the plain multiplier 1, not a remembered value; AI_State_GoToPoint sets the same on
    // entry.
    if (owner.motor) owner.motor->speedMultiplier = 1;
    return nullptr;
}

std::string AI_State_Move_Search::ProcessSave() { return RecordText(AI_State_Move_Search_SaveParams{IdOf(point.get())}); }

void AI_State_Move_Search::RestoreFromSave(const std::string& savedData) {
    // Starts empty, not from the present point, so a record without a point clears it.
    AI_State_Move_Search_SaveParams r;
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of AI_State_Move_Search")) return;
    point = MovingPointOf(r.point);
}

}  // namespace tavlin
