/*
 * Moves a ladder along with the child that grips its handle, at reduced speed and without gravity.
 * EnterState snaps the child to the handle and records the horizontal offset; ExecuteState moves
 * the child with the stick, sets its height from the handle and puts the ladder at the recorded
 * offset. Obstacles only pause the motion, while a released key or lost control ends the hold in
 * the same step, with no release animation. ExitState gives the motor its normal speed and mode
 * back.
 */
#include "game/character_states/state_push_pull_ladder.h"

#include "engine/core/log.h"
#include "engine/sound/sound_engine.h"
#include "game/camera/follow_camera_links.h"
#include "game/character_states/ladder.h"
#include "game/character_states/ladder_moves.h"
#include "game/character_states/push_moves.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/pull_push.h"

namespace tavlin {

// The component must be on the collider's own object, while the transform that moves is that
// object's parent. With either one absent, EnterState hands over to another state at once.
State_PushPullLadder::State_PushPullLadder(engine::Collider2D* collider, float) : col(collider) {
    // The handles sit on a child object of the ladder they move.
    pullPushComponent = collider ? collider->gameObject()->GetComponent<PullPush>() : nullptr;
    engine::Transform* handle = collider ? collider->transform()->parent() : nullptr;
    pushedTransform = handle;
    if (handle) pushedMovement = handle->gameObject()->GetComponent<VerticalMovement>();
}

ChildStatePtr State_PushPullLadder::EnterState(CharacterControler& o) {
    if (o.shadow) o.shadow->FreezeShadow(true);
    PullPush* component = pullPushComponent.get();
    engine::Transform* pushed = pushedTransform.get();
    if (!component || !pushed) return o.myState.isControlled ? ChildStatePtr(std::make_shared<State_FreeMove>())
                                                             : ChildStatePtr(std::make_shared<State_Wait>());
    FaceGrabObject(o, *component);
    CharacterMotor* motor = o.movement.get();
    directions = motor && !motor->isGoingRight() ? -1.f : 1.f;
    if (motor) {
        // Both motor changes last for the whole hold and are undone in ExitState. Without gravity,
        // the child's height comes from the handle in each step that moves.
        motor->speedMultiplier = kSpeedMultiplier;
        motor->SwitchMode(CharacterMotor::MovementMode::NoGravity);
    }
    const engine::Vector2 off = component->GetMovementOffset(col.get(), &o);
    const engine::Vector3 at = pushed->position();
    engine::Transform* self = o.transform();
    self->SetPosition({at.x + off.x, at.y + off.y, self->position().z});
    // Taken after the snap: with the ladder at x 12 and off.x -0.8, the child stands at 11.2 and
    // offsetx is 0.8.
    offsetx = at.x - self->position().x;
    engine::SoundEngine::PostEvent("Play_player_grab", o.gameObject());
    push_ = LadderRequest(o, {"Alone", "Chest", "Push"}, {});
    pull_ = LadderRequest(o, {"Alone", "Chest", "Pull"}, {});
    idle_ = LadderRequest(o, {"Alone", "Chest", "Idle"}, {});
    return nullptr;
}

// Being in the climbing state is not enough: the partner's ladder must be the very one found under
// the pushed object, so climbing a different ladder doesn't hold this one in place.
bool State_PushPullLadder::PartnerClimbsIt(const CharacterControler& o) const {
    const CharacterControler* other = o.getOtherCharacter();
    if (!other || !other->IsInState<State_Ladder>()) return false;
    const auto* climb = dynamic_cast<const State_Ladder*>(other->currentState().get());
    const Ladder* here = pushedTransform ? pushedTransform->gameObject()->GetComponentInChildren<Ladder>(true) : nullptr;
    return climb && here && climb->ladder.get() == here;
}

ChildStatePtr State_PushPullLadder::ExecuteState(CharacterControler& o) {
    PullPush* component = pullPushComponent.get();
    engine::Transform* pushed = pushedTransform.get();
    CharacterMotor* motor = o.movement.get();
    if (!component || !pushed || !motor) return std::make_shared<State_FreeMove>();
    // Positive means towards the ladder on either side: facing left, -1.5 times -1 gives 1.5 and
    // plays the push.
    const float speed = motor->currentSpeed() * directions;
    PlayLadder(o, speed > 0 ? push_ : speed < 0 ? pull_ : idle_);

    const engine::Transform* parent = pushed->parent();
    const Platform* lift = parent ? parent->gameObject()->GetComponent<Platform>() : nullptr;
    // Comes before the control and key checks, so neither can end the hold while the lift travels.
    if (lift && lift->moving) {
        motor->Zero_Speed();
        return nullptr;
    }
    if (!o.myState.isControlled) {
        motor->Zero_Speed();
        return std::make_shared<State_Wait>();
    }
    const GameInputEvent& e = GameInputEvent::current();
    if (!e.actionButtonHold()) {
        engine::Log::Error("111");
        return std::make_shared<State_FreeMove>();
    }
    const float stick = e.leftStick().x;
    VerticalMovement* follower = pushedMovement.get();
    // The ground is tested only for a ladder that has a follower. Any of the three causes stops
    // the child but keeps the hold.
    if (PushBlocked(pushed, stick) || (follower && PushGroundMissing(o, *component, *follower, pushed, stick)) ||
        PartnerClimbsIt(o)) {
        motor->Zero_Speed();
        return nullptr;
    }
    motor->Command_Move_Without_Flip(stick);
    engine::Transform* self = o.transform();
    const engine::Vector3 p = self->position();
    // The child's height follows the handle's collider: a handle at y 2 with an offset of 0.3 puts
    // the child at 2.3. The ladder keeps its own height and takes x and z from the child.
    const float y = col->transform()->position().y + col->offset().y;
    self->SetPosition({p.x, y, p.z});
    const engine::Vector3 at = pushed->position();
    pushed->SetPosition({p.x + offsetx, at.y, p.z});
    return nullptr;
}

ChildStatePtr State_PushPullLadder::ExitState(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (motor) motor->speedMultiplier = 1;
    if (o.shadow) o.shadow->FreezeShadow(false);
    FaceMotion(o);
    // Without this a child that lost control would wait without gravity.
    if (motor) motor->RestoreFromSpecialMovement(true);
    return nullptr;
}

}  // namespace tavlin
