/*
 * Holds the steps that the push states call while a child grips an object: facing, motor setup,
 * tests before a move, the move itself, and release. The functions keep no state of their own, so
 * the caller stores the wheels and offsets between frames. The two tests belong before MovePushed,
 * which moves the object without checking anything.
 */
#include "game/character_states/push_moves.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/sound_engine.h"
#include "game/character_states/child_animation.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/pull_push.h"
#include "game/mechanisms/tire_rotation.h"

namespace tavlin {

// A child at x 3 facing right towards an object at x 5 stays as it is; facing left, it flips.
// Equal x never flips.
void FaceGrabObject(CharacterControler& child, const PullPush& component) {
    CharacterMotor* motor = child.movement.get();
    if (!motor) return;
    const float childX = child.transform()->position().x;
    const float objectX = component.transform()->position().x;
    const bool right = motor->isGoingRight();
    if ((right && childX > objectX) || (!right && childX < objectX)) motor->Flip();
}

// A child at rest keeps its facing, since both comparisons are strict.
void FaceMotion(CharacterControler& child) {
    CharacterMotor* motor = child.movement.get();
    if (!motor) return;
    const float speed = motor->currentSpeed();
    const bool right = motor->isGoingRight();
    if ((right && speed < 0) || (!right && speed > 0)) motor->Flip();
}

// The mode switch comes last, so that ending the special movement can't replace NoGravity.
void HoldWithMotor(CharacterControler& child, const PullPush& component) {
    CharacterMotor* motor = child.movement.get();
    if (!motor) return;
    motor->RestoreFromSpecialMovement(false);
    motor->speedMultiplier = component.pushingSpeedModifier;
    motor->SwitchMode(CharacterMotor::MovementMode::NoGravity, false);
}

// Only a Chest can block; an object without one, or no object, gives false.
bool PushBlocked(const engine::Transform* pushed, float stickX) {
    const Chest* chest = pushed ? pushed->gameObject()->GetComponent<Chest>() : nullptr;
    return chest && chest->BlockedTowards(SignOf(stickX));
}

bool PushGroundMissing(const CharacterControler& child, const PullPush& component, VerticalMovement& follower,
                       const engine::Transform* pushed, float stickX) {
    const float dir = SignOf(stickX);
    float distance = component.verticalMovementOffsetModifier;
    const float facing = child.movement && !child.movement->isGoingRight() ? -1.f : 1.f;
    if (facing != dir && pushed) {
        const float past = std::fabs(child.transform()->position().x - pushed->position().x) +
                           component.verticalMovementRadiusModifier * 2 * follower.groundCheckRadius;
        distance = std::max(distance, past);
    }
    return !follower.GroundSwipe(distance * dir, component.verticalMovementRadiusModifier);
}

void MovePushed(engine::Transform& pushed, const std::vector<engine::Ref<tireRotation>>& wheels, float x, float z) {
    const engine::Vector3 at = pushed.position();
    // Taken before the object moves, as the turn depends on the old x: from 5 to 5.2 gives -0.2,
    // and a rotationSpeed of 100 turns the wheel by -20.
    const float moved = at.x - x;
    for (const engine::Ref<tireRotation>& wheel : wheels) {
        if (!wheel) continue;
        engine::Transform* t = wheel->transform();
        engine::Vector3 e = t->localEulerAngles();
        e.z += moved * wheel->rotationSpeed;
        t->SetLocalEulerAngles(e);
    }
    pushed.SetPosition({x, at.y, z});
}

std::vector<engine::Ref<tireRotation>> WheelsOf(const engine::Transform* pushed) {
    std::vector<engine::Ref<tireRotation>> wheels;
    if (!pushed) return wheels;
    for (tireRotation* wheel : pushed->gameObject()->GetComponentsInChildren<tireRotation>(true)) wheels.emplace_back(wheel);
    return wheels;
}

// Calls the sensors' exit handler directly with the child's own collider, as if it had walked out.
void LeaveChestSensors(const engine::Transform* pushed, CharacterControler& child) {
    if (!pushed || !pushed->gameObject()->GetComponent<Chest>()) return;
    engine::Collider2D* own = child.GetComponent<engine::Collider2D>();
    if (!own) return;
    for (ChestBlocker* sensor : pushed->gameObject()->GetComponentsInChildren<ChestBlocker>(true))
        sensor->OnTriggerExit2D(own);
}

// The request doesn't loop, since `done` hangs on its finish. Null also covers a child without an
// animator.
AnimationRequest PushToIdleRequest(CharacterControler& child, std::function<void()> done) {
    AnimRecord record = FindTagged(child, {"PushToIdle"});
    if (!record || !child.animator) return nullptr;
    auto request = std::make_shared<AnimationParams>(std::move(record));
    request->loop = false;
    request->skipOnInterrupt = false;
    request->onFinish.push_back(std::make_shared<AnimationCallback>(std::move(done), true));
    return request;
}

void PostPushSound(const PullPush* component, const std::string& name) {
    if (!component || name.empty()) return;
    engine::SoundEngine::PostEvent(name, component->gameObject());
}

}  // namespace tavlin
