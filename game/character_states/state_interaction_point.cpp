/*
 * Brings a child to one point, starts an action there and keeps the child facing a second point.
 * EnterState swaps in the walking speed and prepares the animations, ExecuteState tests the
 * distance anew on each step, and ExitState gives the old speed back. No step returns a next
 * state, so the change has to come from elsewhere.
 */
#include "game/character_states/state_interaction_point.h"

#include <cmath>

#include "game/characters/animations.h"
#include "game/characters/animations_container.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// A missing container or record gives null, which ExecuteState checks before playing.
AnimationRequest InteractionLoop(const CharacterControler& o, const std::vector<std::string>& tags) {
    if (!o.animationsContainer) return nullptr;
    std::vector<TagRef> refs(tags.begin(), tags.end());
    AnimRecord record = o.animationsContainer->FindByTags(std::span<const TagRef>(refs));
    return record ? LoopRequest(std::move(record)) : nullptr;
}

}  // namespace

State_InteractionPoint::State_InteractionPoint(float movingSpeed, engine::Vector3 position1, engine::Vector3 position2,
                                               GameplayAction* nextActiononPoint, std::vector<std::string> idle,
                                               std::vector<std::string> walk)
    : movingSpeed(movingSpeed),
      nextActiononPoint(nextActiononPoint),
      position1(position1),
      position2(position2),
      idle(std::move(idle)),
      walk(std::move(walk)) {}

ChildStatePtr State_InteractionPoint::EnterState(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (motor && movingSpeed > 0) {
        lastMovingSpeed = motor->maxSpeed;
        motor->maxSpeed = movingSpeed;
    }
    walk_ = InteractionLoop(o, walk);
    idle_ = InteractionLoop(o, idle);
    return nullptr;
}

ChildStatePtr State_InteractionPoint::ExecuteState(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    const float dx = position1.x - o.transform()->position().x;
    // With the stop at 5, a child at 4.6 is 0.4 away and walks right; at 4.8 it is 0.2 away and
    // stops.
    if (std::fabs(dx) > minimumDistance) {
        if (walk_ && o.animator) o.animator->SetAnimation(walk_);
        if (motor) motor->Command_Move(dx > 0 ? motor->maxSpeed : -motor->maxSpeed);
        return nullptr;
    }
    if (idle_ && o.animator) o.animator->SetAnimation(idle_);
    if (motor) motor->Zero_Speed();
    if (!set) {
        // Marked before the action runs and never cleared here, so a child that is moved off and
        // walks back does not run it again.
        set = true;
        if (GameplayAction* action = nextActiononPoint.get()) {
            action->checkForNext = true;
            action->Action(o.gameObject());
        }
    }
    if (motor) {
        // Checked on each step at the stop, so the child turns again if its facing changes; an
        // equal x counts as left.
        const bool targetRight = position2.x > o.transform()->position().x;
        if (motor->isGoingRight() != targetRight) motor->Flip();
    }
    return nullptr;
}

ChildStatePtr State_InteractionPoint::ExitState(CharacterControler& o) {
    // Needs the same speed test as EnterState: without an override lastMovingSpeed was never
    // filled, and writing it back would replace the motor's own maximum.
    if (o.movement && movingSpeed > 0) o.movement->maxSpeed = lastMovingSpeed;
    return nullptr;
}

}  // namespace tavlin
