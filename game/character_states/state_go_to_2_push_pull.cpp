/*
 * Walks a child to its grabbing place at an object that two push or pull, using a tween instead of
 * the motor. EnterState works out the place, the layer and the arrival time; ExecuteState watches
 * the clock and the object, and returns State_2PushPull once the time has come. If the object is
 * lost on the way, the tween is killed and the child returns to moving or waiting.
 */
#include "game/character_states/state_go_to_2_push_pull.h"

#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/core/time.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/pull_push.h"

namespace tavlin {

namespace {

ChildStatePtr GoTo2PushPullAbandon(const CharacterControler& o) {
    if (o.myState.isControlled) return std::make_shared<State_FreeMove>();
    return std::make_shared<State_Wait>();
}

}  // namespace

State_Go_To_2PushPull::State_Go_To_2PushPull(engine::BoxCollider2D* collider) : col(collider) {
    pullPushComponent = collider ? collider->gameObject()->GetComponentInParent<PullPush>() : nullptr;
}

// The target keeps the child's own z, so the walk changes x and y alone. The layer is read before
// the distance test because a child already close enough goes straight to the grab, with no tween.
ChildStatePtr State_Go_To_2PushPull::EnterState(CharacterControler& o) {
    PullPush* component = pullPushComponent.get();
    if (!component || !component->pushedTransform) return GoTo2PushPullAbandon(o);
    const engine::Vector3 at = component->pushedTransform->position();
    const engine::Vector2 off = component->GetMovementOffset(col.get(), &o);
    engine::Transform* self = o.transform();
    const engine::Vector3 from = self->position();
    const engine::Vector3 target{at.x + off.x, at.y + off.y, from.z};
    newLayer = component->GetLayer(col.get(), &o);
    const float distance = std::hypot(target.x - from.x, target.y - from.y);
    if (distance < kGrabDistance) return std::make_shared<State_2PushPull>(col.get(), newLayer);

    FaceTowards(o, target.x);
    if (o.movement) o.movement->Zero_Speed();  // the tween carries the child, not the motor
    if (o.animator) o.animator->SetAnimation(FindTagged(o, {"Alone", "Walk", "Slow"}), true);
    // Arrival is judged by the clock, not by position: at a speed of 1.5, a distance of 3 gives 2
    // seconds. The tween gets the same speed so that both end together.
    destTime = engine::Time::time() + distance / kWalkSpeed;
    engine::TweenOptions options;
    options.speed = kWalkSpeed;
    walk_ = engine::tweens::MoveTo(self, target, options);
    return nullptr;
}

ChildStatePtr State_Go_To_2PushPull::ExecuteState(CharacterControler& o) {
    PullPush* component = pullPushComponent.get();
    // Switched off or gone while the child walks: it would grab a dead object on arrival.
    if (!component || !component->isActiveAndEnabled() || !component->pushedTransform) {
        // A tween left running would go on carrying the child after this state has ended.
        if (walk_) engine::tweens::Runner().Kill(walk_);
        walk_ = 0;
        return GoTo2PushPullAbandon(o);
    }
    if (engine::Time::time() >= destTime) return std::make_shared<State_2PushPull>(col.get(), newLayer);
    return nullptr;
}

}  // namespace tavlin
