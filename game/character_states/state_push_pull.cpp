/*
 * Ties a child and a heavy object together at a fixed distance. EnterState snaps the child to the
 * grabbed side and records the offsets; ExecuteState then lets the motor move the child and sets
 * the object from the child's position. Letting go or losing control leads to EndPushing, whose
 * animation callback reaches FinishRelease and switches state; if the animation can't play,
 * FinishRelease runs directly. ExitState undoes the sorting order, the frozen shadow and the motor
 * changes.
 */
#include "game/character_states/state_push_pull.h"

#include "engine/core/time.h"
#include "engine/sound/sound_engine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/push_moves.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_teleport.h"
#include "game/character_states/state_teleport_simplified.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/character_order_setting.h"
#include "game/characters/vertical_movement.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/pull_push.h"
#include "game/mechanisms/teleporter.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// The passage the child stands at takes the object along in the stick's direction.
Teleporter_Simplified* PushPassage(const CharacterControler& o, const GameInputEvent& e) {
    // The stick must point the passage's way, and both comparisons are strict: with useUpArrow
    // set, 0.4 goes through while 0 and -0.4 give none, so a resting stick starts no teleport.
    Teleporter_Simplified* t = o.nearbyObjects.currentTeleporterPlace.get();
    if (!o.myState.isNearTeleporterPlace || !t || !t->canMoveWithChest) return nullptr;
    const float up = e.leftStick().y;
    return (t->useUpArrow ? up > 0 : up < 0) ? t : nullptr;
}

// Only the object's direct parent is looked at; a platform higher up the hierarchy doesn't count.
bool OnMovingPlatform(const engine::Transform* pushed) {
    const engine::Transform* parent = pushed ? pushed->parent() : nullptr;
    const Platform* platform = parent ? parent->gameObject()->GetComponent<Platform>() : nullptr;
    return platform && platform->moving;
}

}  // namespace

// The collider may sit below the component's object, so the search goes upwards. A null collider
// or no component leaves pushedTransform empty, and EnterState then gives up the hold.
State_PushPull::State_PushPull(engine::BoxCollider2D* collider, float y) : col(collider), y(y) {
    PullPush* component = collider ? collider->gameObject()->GetComponentInParent<PullPush>() : nullptr;
    pullPushComponent = component;
    pushedTransform = component ? component->pushedTransform.get() : nullptr;
    if (pushedTransform) pushedMovement = pushedTransform->gameObject()->GetComponent<VerticalMovement>();
}

ChildStatePtr State_PushPull::LetGoOfGone(CharacterControler& o) const {
    if (o.myState.isControlled) return std::make_shared<State_FreeMove>();
    return std::make_shared<State_Wait>();
}

ChildStatePtr State_PushPull::EnterState(CharacterControler& o) {
    owner = &o;
    if (o.shadow) o.shadow->FreezeShadow(true);
    PullPush* component = pullPushComponent.get();
    engine::Transform* pushed = pushedTransform.get();
    if (!component || !pushed) return LetGoOfGone(o);

    newLayer = component->GetLayer(col.get(), &o);
    if (auto* order = o.GetComponentInChildren<CharacterOrderSetting>()) {
        oldLayer = order->order();
        order->SetOrder(newLayer);
    }
    FaceGrabObject(o, *component);
    CharacterMotor* motor = o.movement.get();
    directions = motor && !motor->isGoingRight() ? -1.f : 1.f;
    HoldWithMotor(o, *component);

    const engine::Vector2 off = component->GetMovementOffset(col.get(), &o);
    const engine::Vector3 at = pushed->position();
    engine::Transform* self = o.transform();
    self->SetPosition({at.x + off.x, at.y + off.y, self->position().z});
    // Measured after the snap, so the offsets are the movement offset negated: with the object at
    // x 10 and off.x -1.5, the child stands at 8.5 and offsetX is 1.5.
    offsetX = at.x - self->position().x;
    offsetY = at.y - self->position().y;
    LeaveChestSensors(pushed, o);

    engine::SoundEngine::PostEvent(CharacterControler::WWISE_EVENT_GRAB, o.gameObject());
    if (component->actionOnGrabPullPush) component->actionOnGrabPullPush->Action(o.gameObject());

    // Made once: the step replays them without allocating.
    pushParams_ = LoopRequest(FindTagged(o, {"Alone", "Chest", "Push"}));
    pullParams_ = LoopRequest(FindTagged(o, {"Alone", "Chest", "Pull"}));
    idleParams_ = LoopRequest(FindTagged(o, {"Alone", "Chest", "Idle"}));
    wheels_ = WheelsOf(pushed);
    return nullptr;
}

void State_PushPull::PlayCart(bool moving) const {
    Cart* cart = pushedTransform ? pushedTransform->gameObject()->GetComponent<Cart>() : nullptr;
    if (!cart) return;
    if (moving) cart->PlayMoving();
    else cart->PlayIdle();
}

// The order of the checks matters: a travelling platform comes before lost control, and the
// passage before the hold key, so a passage works even in a step where the key is already up.
ChildStatePtr State_PushPull::ExecuteState(CharacterControler& o) {
    if (isExiting) return nullptr;
    PullPush* component = pullPushComponent.get();
    engine::Transform* pushed = pushedTransform.get();
    if (!component || !pushed) return LetGoOfGone(o);
    CharacterMotor* motor = o.movement.get();
    const GameInputEvent& e = GameInputEvent::current();

    // The sign tells pushing from pulling on either side. Facing left, directions is -1, so speed
    // -2 gives 2 and plays the push, while speed 2 gives -2 and plays the pull.
    const float a = motor ? motor->currentSpeed() * directions : 0.f;
    const AnimationRequest* play = &idleParams_;
    if (a != 0) {
        play = a > 0 ? &pushParams_ : &pullParams_;
        PlayCart(true);
        if (wasStartMusicPlayed) PlayLoopPushingSound();
        else PlayStartPushingSound();
    } else {
        PlayCart(false);
        EndSoundOnce();
    }
    if (o.animator && *play && (*play)->currentData) o.animator->SetAnimation(*play);

    // On a travelling platform nothing moves and the hold cannot end.
    if (OnMovingPlatform(pushed)) {
        if (motor) motor->Zero_Speed();
        EndSoundOnce();
        return nullptr;
    }
    if (!o.myState.isControlled) {
        if (motor) motor->Zero_Speed();
        EndSoundOnce();
        return EndPushing();
    }
    if (Teleporter_Simplified* passage = PushPassage(o, e)) {
        const engine::Vector3 at = pushed->position();
        const engine::Vector3 rel = at - o.transform()->position();
        Teleporter_Simplified* end = passage->other.get();
        // Keeps the object's place relative to the child: with the child at (4, 0), the object at
        // (5.5, 0.5) and the exit point at (20, 3), the object lands at (21.5, 3.5).
        if (end) pushed->SetPosition(end->transform()->position() + end->exit_offset + rel);
        if (auto* full = dynamic_cast<Teleporter*>(passage)) {
            CharacterControler* other = o.getOtherCharacter();
            auto* fullEnd = dynamic_cast<Teleporter*>(end);
            if (other && fullEnd && other->transform()->parent() == pushed) other->camera2D = fullEnd->exitCamera;
            return std::make_shared<State_Teleport>(full);
        }
        return std::make_shared<State_Teleport_Simplified>(passage);
    }

    if (e.holdTouchHold() && component->isActiveAndEnabled()) {
        const float stick = e.leftStick().x;
        // A blocker or missing ground stops the motion but not the hold: returning none keeps this
        // state, and the next step tests the stick afresh.
        if (PushBlocked(pushed, stick)) {
            if (motor) motor->Zero_Speed();
            return nullptr;
        }
        VerticalMovement* follower = pushedMovement.get();
        if (follower && PushGroundMissing(o, *component, *follower, pushed, stick)) {
            if (motor) motor->Zero_Speed();
            return nullptr;
        }
        // The child leads in x and the object in y: the object gets child x + offsetX, and the
        // child's height is the object's minus offsetY. The child must not turn here, or
        // directions would no longer match its facing.
        if (motor) motor->Command_Move_Without_Flip(stick);
        engine::Transform* self = o.transform();
        const engine::Vector3 at = pushed->position();
        engine::Vector3 p = self->position();
        self->SetPosition({p.x, at.y - offsetY, p.z});
        MovePushed(*pushed, wheels_, p.x + offsetX, p.z);
        return nullptr;
    }
    EndSoundOnce();
    return EndPushing();
}

// isExiting is set first so that later steps neither move the object nor start the release again.
// The switch flags are read before the release request is made, because FinishRelease writes these
// values back.
ChildStatePtr State_PushPull::EndPushing() {
    isExiting = true;
    if (!owner) return nullptr;
    if (owner->movement) owner->movement->Zero_Speed();
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    oldCanSwitchBoy = boy ? boy->canChangeTo : true;
    oldCanSwitchGirl = girl ? girl->canChangeTo : true;
    CharacterControler* child = owner;
    // The callback holds a bare pointer to this state and may come after it is gone. alive_ dies
    // with the state, so the weak copy expires and a late call returns before touching a member.
    AnimationRequest release = PushToIdleRequest(*owner, [this, child, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.lock()) return;
        // `this` may go with the switch; nothing is read after it.
        if (ChildStatePtr next = FinishRelease()) child->stateMachine->SwitchState(std::move(next));
    });
    // Without the animation nothing would call back and the child would stay frozen.
    if (!release || !owner->animator->SetAnimation(release)) return FinishRelease();
    return nullptr;
}

// The flags go back even if another state has taken over, but a next state is given only while
// this one is current, so a late callback can't replace its successor.
ChildStatePtr State_PushPull::FinishRelease() {
    if (CharacterControler* boy = CharacterControler::boy.get()) boy->canChangeTo = oldCanSwitchBoy;
    if (CharacterControler* girl = CharacterControler::girl.get()) girl->canChangeTo = oldCanSwitchGirl;
    if (owner && owner->currentState().get() == this) return LetGoOfGone(*owner);
    isExiting = false;
    return nullptr;
}

ChildStatePtr State_PushPull::ExitState(CharacterControler& o) {
    if (auto* order = o.GetComponentInChildren<CharacterOrderSetting>()) order->SetOrder(oldLayer);
    if (o.shadow) o.shadow->FreezeShadow(false);
    EndSoundOnce();
    // Leaving in mid-push would otherwise keep the cart playing as moving, since this state's
    // steps no longer run.
    PlayCart(false);
    FaceMotion(o);
    if (CharacterMotor* motor = o.movement.get()) {
        motor->RestoreFromSpecialMovement(true);
        motor->speedMultiplier = 1;
    }
    return nullptr;
}

void State_PushPull::EndSoundOnce() { PushSoundEndOnce(*this); }
void State_PushPull::PlayStartPushingSound() { PushSoundStart(*this); }
void State_PushPull::PlayLoopPushingSound() { PushSoundLoop(*this, engine::Time::deltaTime()); }
void State_PushPull::PlayEndPushingSound() { PushSoundEnd(*this); }

}  // namespace tavlin
