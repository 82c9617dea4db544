/*
 * Walks a child along x until it is near the target or has passed it, then hands back the state
 * that follows. EnterState turns the tag lists into looping requests and sets up the motor,
 * ExecuteState compares the distance on each step and either moves or arrives, and ExitState
 * undoes the setup. The later steps use what EnterState stored, so it has to run first. The save
 * functions carry the settings as JSON, with the end action as a reference id.
 */
#include "game/character_states/state_go_to_point.h"

#include <array>
#include <cmath>

#include "engine/io/json.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/save/reference_table.h"
#include "game/save/string_touple.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {
// Counts corrections, not frames: a step that finds the speed unchanged uses none up. After the
// third, a speed set by other code stands.
constexpr int kSpeedReapplications = 3;

AnimRecord FindByTagList(const CharacterControler& c, const std::vector<std::string>& tags) {
    if (!c.animationsContainer) return nullptr;
    std::vector<TagRef> refs(tags.begin(), tags.end());
    return c.animationsContainer->FindByTags(refs);
}
}  // namespace

State_GoToPoint::State_GoToPoint(float movingSpeed, engine::Vector3 position)
    : movingSpeed(movingSpeed), position(position) {}

State_GoToPoint::State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr next)
    : State_GoToPoint(movingSpeed, position) {
    // Tested before the move below, which leaves `next` empty.
    setNextState = next != nullptr;
    nextState = std::move(next);
}

State_GoToPoint::State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr next,
                                 std::vector<std::string> idle, std::vector<std::string> walk)
    : State_GoToPoint(movingSpeed, position, std::move(next)) {
    tagsIdle = std::move(idle);
    tagsWalk = std::move(walk);
}

State_GoToPoint::State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr next,
                                 std::vector<std::string> idle, std::vector<std::string> walk, bool setRight,
                                 bool right)
    : State_GoToPoint(movingSpeed, position, std::move(next), std::move(idle), std::move(walk)) {
    changeRight = setRight;
    turnright = right;
}

State_GoToPoint::State_GoToPoint(float movingSpeed, engine::Vector3 position, ChildStatePtr next,
                                 std::vector<std::string> idle, std::vector<std::string> walk, GameplayAction* end,
                                 bool autoSetWaitAfterEnd)
    : State_GoToPoint(movingSpeed, position, std::move(next), std::move(idle), std::move(walk)) {
    onEnd = end;
    auto_ = autoSetWaitAfterEnd;
}

ChildStatePtr State_GoToPoint::EnterState(CharacterControler& o) {
    walkParams = LoopRequest(FindByTagList(o, tagsWalk));
    idleParams = LoopRequest(FindByTagList(o, tagsIdle));
    CharacterMotor* motor = o.movement.get();
    VerticalMovement* vertical = motor ? motor->vertical.get() : nullptr;
    // To hold the body type fixed, the old flag is kept for ExitState and the motor is not
    // restored; otherwise the motor is restored before the walk.
    if (forceNoGravity) {
        if (vertical) {
            prevChangeBodyType = vertical->neverChangeBodyType;
            vertical->neverChangeBodyType = true;
        }
    } else if (motor) {
        motor->RestoreFromSpecialMovement(true);
    }
    if (motor && movingSpeed > 0) motor->currentmaxSpeed = movingSpeed;
    // Without a side from the creator the child faces the way it walks: target 10 and child at 4
    // give 6, so right. A difference of 0 gives left.
    if (!changeRight) turnright = position.x - o.transform()->position().x > 0;
    return nullptr;
}

// The main request is made once in EnterState, but the upper body one is made anew on each call,
// so a bind that changes during the walk is picked up at the next step.
void State_GoToPoint::Play(CharacterControler& o, const AnimationRequest& request) {
    if (!o.animator) return;
    if (o.upperBodyAnimBind) {
        std::array<AnimationRequest, 1> upper{LoopRequest(o.upperBodyAnimBind)};
        o.animator->SetAnimationParallel(request, upper);
    } else {
        o.animator->SetAnimation(request);
    }
}

ChildStatePtr State_GoToPoint::ExecuteState(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (motor && movingSpeed > 0 && motor->currentmaxSpeed != movingSpeed && framesPassed < kSpeedReapplications) {
        motor->currentmaxSpeed = movingSpeed;
        ++framesPassed;
    }
    const float dx = position.x - o.transform()->position().x;
    // prevSign starts at 0, so the first step can't overshoot. Example: target 10 and child at 9.6
    // give 0.4, above 0.3, so it walks; at 10.4 the difference is -0.4, still too far, but the
    // sign has flipped and the child has arrived.
    const bool overshot = prevSign != 0 && SignOf(dx) != prevSign;
    prevSign = SignOf(dx);

    if (!overshot && std::fabs(dx) > minimumDistance) {
        Play(o, walkParams);
        if (motor) motor->Command_Move(dx > 0 ? motor->maxSpeed : -motor->maxSpeed);
        return nullptr;
    }

    Play(o, idleParams);
    if (motor) motor->Zero_Speed();
    ChildStatePtr result;
    if (setNextState && !restoredWithoutNext) {
        result = nextState;
    } else {
        // Facing is settled only when no next state takes over; a restored walk that lost its next
        // state comes this way too.
        if (motor && motor->isGoingRight() != turnright) motor->Flip();
        if (auto_) result = std::make_shared<State_Wait>();
    }
    // A restored walk lost its next state: its end action fires once, not every step.
    const bool fire = !(restoredWithoutNext && arrivedOnce_);
    // Set after `fire` is worked out, so the first arrival of a restored walk still runs its
    // action.
    arrivedOnce_ = true;
    if (fire && onEnd) onEnd->Action(o.gameObject());
    return result;
}

ChildStatePtr State_GoToPoint::ExitState(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (motor) motor->RestoreFromSpecialMovement(!forceNoGravity);
    // Put back last, so the motor's restore above still runs with the flag EnterState set.
    if (forceNoGravity && motor && motor->vertical) motor->vertical->neverChangeBodyType = prevChangeBodyType;
    return nullptr;
}

std::string State_GoToPoint::ProcessSave() {
    ReferenceTable* table = ReferenceTable::instance();
    engine::ordered_json out;
    out["minimumDistance"] = minimumDistance;
    out["movingSpeed"] = movingSpeed;
    out["position"] = position;
    out["turnright"] = turnright;
    out["onEnd"] = onEnd && table ? table->GetIdByReference(onEnd.get()) : StringTouple::Empty;
    out["setNextState"] = setNextState;
    out["tagsIdle"] = tagsIdle;
    out["tagsWalk"] = tagsWalk;
    out["changeRight"] = changeRight;
    out["auto"] = auto_;
    out["prevChangeBodyType"] = prevChangeBodyType;
    return engine::DumpJson(out);
}

// An empty, unparsable or non-object record returns before any field is written.
void State_GoToPoint::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of State_GoToPoint";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    engine::ReadKey(*j, "minimumDistance", minimumDistance, source);
    engine::ReadKey(*j, "movingSpeed", movingSpeed, source);
    engine::ReadKey(*j, "position", position, source);
    engine::ReadKey(*j, "turnright", turnright, source);
    StringTouple endId = StringTouple::Empty;
    engine::ReadKey(*j, "onEnd", endId, source);
    ReferenceTable* table = ReferenceTable::instance();
    onEnd = !endId.IsNull() && table ? table->GetReferenceById<GameplayAction>(endId) : nullptr;
    engine::ReadKey(*j, "setNextState", setNextState, source);
    engine::ReadKey(*j, "tagsIdle", tagsIdle, source);
    engine::ReadKey(*j, "tagsWalk", tagsWalk, source);
    engine::ReadKey(*j, "changeRight", changeRight, source);
    engine::ReadKey(*j, "auto", auto_, source);
    engine::ReadKey(*j, "prevChangeBodyType", prevChangeBodyType, source);
    // Has to follow the read of setNextState: the record holds no next state, and this flag keeps
    // arrival from returning a null one.
    restoredWithoutNext = setNextState;
}

}  // namespace tavlin
