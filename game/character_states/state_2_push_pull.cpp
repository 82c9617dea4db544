/*
 * Lets two children hold one object and move it together. Each child has its own instance of the
 * state, and the instances find each other through the partner's current state and the shared
 * pushed transform. Entering snaps the child to its grip and stores the offsets; after that, only
 * the controlled child's instance reads input and moves itself, the object and the partner.
 * Without a partner on the same object, the stick gives failed tries at most. A release plays an
 * animation first and changes state when it ends, and leaving restores the motor, shadow and draw
 * order.
 */
#include "game/character_states/state_2_push_pull.h"

#include "engine/core/time.h"
#include "engine/sound/sound_engine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/push_moves.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_2_push_pull.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/character_order_setting.h"
#include "game/characters/vertical_movement.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/input/input_manager.h"
#include "game/mechanisms/pull_push.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

using Role = CharacterState::Role;
using Mode = CharacterMotor::MovementMode;

ChildStatePtr TwoPushPullLeave(const CharacterControler& o) {
    if (o.myState.isControlled) return std::make_shared<State_FreeMove>();
    return std::make_shared<State_Wait>();
}

void TwoPushPullZero(CharacterControler* c) {
    if (c && c->movement) c->movement->Zero_Speed();
}

bool FacesRight(const CharacterControler* c) { return !c->movement || c->movement->isGoingRight(); }

// The release key: the action key while the input manager reports the touch layer in use
// (isUsingMobile), the special-action key otherwise.
bool ReleasePressed(const GameInputEvent& e) {
    InputManager* input = ReadinessGate::inputManager();
    return input && input->isUsingMobile ? e.actionButtonDown() : e.specialActionDown();
}

}  // namespace

// Any missing link, from the collider up to the pushed transform, leaves the later fields empty,
// and EnterState then leaves at once. An object without a VerticalMovement can still be held; Move
// then skips the ground test.
State_2PushPull::State_2PushPull(engine::BoxCollider2D* collider, int layer) : col(collider), newLayer(layer) {
    PullPush* component = collider ? collider->gameObject()->GetComponentInParent<PullPush>() : nullptr;
    pullPushComponent = component;
    pushedTransform = component ? component->pushedTransform.get() : nullptr;
    if (pushedTransform) pushedMovement = pushedTransform->gameObject()->GetComponent<VerticalMovement>();
}

State_2PushPull::Poses State_2PushPull::PosesOf(CharacterControler& c) {
    return {LoopRequest(FindTagged(c, {"Alone", "Chest", "Push"})), LoopRequest(FindTagged(c, {"Alone", "Chest", "Pull"})),
            LoopRequest(FindTagged(c, {"Alone", "Chest", "Idle"}))};
}

// A request without animation data is skipped, so a missing pose leaves the current animation
// running.
void State_2PushPull::Play(CharacterControler* c, const AnimationRequest& r) {
    if (c && c->animator && r && r->currentData) c->animator->SetAnimation(r);
}

// Both must hold the same transform: a partner in this state at another object doesn't count.
State_2PushPull* State_2PushPull::PartnerHold() const {
    auto* hold = other ? dynamic_cast<State_2PushPull*>(other->currentState().get()) : nullptr;
    return hold && hold->pushedTransform == pushedTransform ? hold : nullptr;
}

ChildStatePtr State_2PushPull::EnterState(CharacterControler& o) {
    owner_ = &o;
    PullPush* component = pullPushComponent.get();
    engine::Transform* pushed = pushedTransform.get();
    if (!component || !pushed) return TwoPushPullLeave(o);

    // Must be set before tryParams runs, as its callbacks copy the idle pose from here.
    mine_ = PosesOf(o);
    auto tryParams = [&](const char* tag) {
        auto r = std::make_shared<AnimationParams>(FindTagged(o, {"Try", "Chest", tag}));
        r->loop = false;
        r->skipOnInterrupt = true;
        r->force = true;
        r->changed = true;
        CharacterControler* child = &o;
        AnimationRequest idle = mine_.idle;
        r->onFinish.push_back(std::make_shared<AnimationCallback>(
            [child, idle, alive = std::weak_ptr<int>(alive_)] {
                // The weak token expires with this state, so a try that ends later can't put the
                // child back into the holding idle.
                if (alive.lock()) Play(child, idle);
            },
            false));
        return r;
    };
    // Both requests are built once and kept, because PlayTry and Move recognise a running try by
    // comparing pointers.
    failedPushParams = tryParams("Push");
    failedPullParams = tryParams("Pull");

    if (auto* order = o.GetComponentInChildren<CharacterOrderSetting>()) {
        oldLayer = order->order();
        order->SetOrder(newLayer);
    }
    if (o.shadow) o.shadow->FreezeShadow(true);
    other = o.getOtherCharacter();
    if (other) partner_ = PosesOf(*other);

    // Turn first, then read the facing: `directions` stays fixed for the hold and decides what
    // counts as a push.
    FaceGrabObject(o, *component);
    directions = FacesRight(&o) ? 1.f : -1.f;
    HoldWithMotor(o, *component);

    const engine::Vector2 grab = component->GetMovementOffset(col.get(), &o);
    off = {grab.x, grab.y, 0};
    const engine::Vector3 at = pushed->position();
    engine::Transform* self = o.transform();
    self->SetPosition({at.x + off.x, at.y + off.y, self->position().z});
    // With the object at x 10 and a grip of -1.5, the child lands at 8.5 and `offset` is 1.5, the
    // way back from child to object.
    offset = at.x - self->position().x;
    LeaveChestSensors(pushed, o);
    TwoPushPullZero(&o);
    Play(&o, mine_.idle);
    wheels_ = WheelsOf(pushed);

    if (o.myState.roleInPair == Role::Lead) o.Pair(false, false);
    ChildState* partnerState = other ? other->currentState().get() : nullptr;
    const bool partnerComing = dynamic_cast<State_2PushPull*>(partnerState) || dynamic_cast<State_Go_To_2PushPull*>(partnerState);
    // Asked for only while the partner neither holds nor is on its way; otherwise control stays
    // here.
    if (o.myState.isControlled && !partnerComing) CharacterControler::SwitchCharacters(true);
    engine::SoundEngine::PostEvent(CharacterControler::WWISE_EVENT_GRAB, o.gameObject());
    // Fires for the child that completes the pair; the first to arrive finds no partner hold.
    if (PartnerHold() && component->actionOnGrabPullPush) component->actionOnGrabPullPush->Action(o.gameObject());
    return nullptr;
}

void State_2PushPull::PlayTry(CharacterControler& o, float stick) {
    if (!o.animator) return;
    const AnimationRequest& now = o.animator->currentParameters;
    if (SignOf(stick) == directions) {
        // A try already running isn't restarted, so a held stick lets it play to its end.
        if (now != failedPushParams && failedPushParams->currentData) {
            o.animator->ForceStopAnimations();
            o.animator->SetAnimation(failedPushParams);
        }
    } else if (now != failedPullParams && failedPullParams->currentData) {
        o.animator->SetAnimation(failedPullParams);
    }
}

void State_2PushPull::ZeroBoth(CharacterControler& o) {
    TwoPushPullZero(&o);
    if (canPush) TwoPushPullZero(other.get());
}

// Bars switching between the children until the release animation ends. The old values are copied
// into the callback, so it can restore them without this state. A missing child counts as
// switchable.
ChildStatePtr State_2PushPull::LetGo(CharacterControler& o) {
    TwoPushPullZero(&o);
    if (canPush) {
        EndSoundOnce();
        Play(other.get(), partner_.idle);
        TwoPushPullZero(other.get());
    }
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    oldCanSwitchBoy = boy ? boy->canChangeTo : true;
    oldCanSwitchGirl = girl ? girl->canChangeTo : true;
    if (boy) boy->canChangeTo = false;
    if (girl) girl->canChangeTo = false;
    isExiting = true;
    // The flags come back even when this state is gone by then: else switching stays barred.
    auto restore = [boyRef = engine::Ref<CharacterControler>(boy), girlRef = engine::Ref<CharacterControler>(girl),
                    b = oldCanSwitchBoy, g = oldCanSwitchGirl] {
        if (boyRef) boyRef->canChangeTo = b;
        if (girlRef) girlRef->canChangeTo = g;
    };
    CharacterControler* child = &o;
    AnimationRequest release = PushToIdleRequest(o, [this, child, restore, alive = std::weak_ptr<int>(alive_)] {
        restore();
        if (!alive.lock()) return;
        // Changes state only if this one is still current; otherwise the flag lets ExecuteState
        // leave later.
        if (child->currentState().get() == this) child->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
        else isExitingCompletedOtherState = true;
    });
    // Without the animation nothing calls back: the release ends now.
    if (!release || !o.animator->SetAnimation(release)) {
        restore();
        return std::make_shared<State_FreeMove>();
    }
    return nullptr;
}

// Picks poses and sounds from the current speed, then runs the tests, and moves only if they pass.
void State_2PushPull::Move(CharacterControler& o, float stick) {
    PullPush* component = pullPushComponent.get();
    engine::Transform* pushed = pushedTransform.get();
    CharacterMotor* motor = o.movement.get();
    // Positive means push whichever way the child faces: facing left at speed -2 gives -2 * -1 =
    // 2.
    const float a = motor ? motor->currentSpeed() * directions : 0.f;
    const bool opposite = other && FacesRight(other.get()) != FacesRight(&o);
    if (a != 0) {
        const bool push = a > 0;
        Play(&o, push ? mine_.push : mine_.pull);
        if (canPush) {
            if (wasStartMusicPlayed) PlayLoopPushingSound();
            else PlayStartPushingSound();
            // Children facing each other play opposite poses, so one's push is the other's pull;
            // facing the same way, they play the same one.
            Play(other.get(), push == opposite ? partner_.pull : partner_.push);
        }
    } else {
        const AnimationRequest& now = o.animator ? o.animator->currentParameters : failedPushParams;
        // A running try is left alone, else the idle pose would cut it off on the next frame.
        if (now != failedPushParams && now != failedPullParams) Play(&o, mine_.idle);
        if (canPush) {
            EndSoundOnce();
            Play(other.get(), partner_.idle);
        }
    }

    if (PushBlocked(pushed, stick)) return ZeroBoth(o);
    VerticalMovement* follower = pushedMovement.get();
    if (follower && PushGroundMissing(o, *component, *follower, pushed, stick)) return ZeroBoth(o);
    State_2PushPull* partner = canPush ? PartnerHold() : nullptr;
    if (!partner) return TwoPushPullZero(&o);

    if (motor) motor->Command_Move_Without_Flip(stick);
    if (other->movement) other->movement->Command_Move_Without_Flip(stick);
    engine::Transform* self = o.transform();
    engine::Vector3 p = self->position();
    const engine::Vector3 at = pushed->position();
    self->SetPosition({p.x, at.y + off.y, p.z});
    // The object follows the child: at x 8.7 with an offset of 1.5 it goes to 10.2, and a partner
    // with a grip of 1.5 then goes to 11.7. The partner is placed last because it needs the
    // object's new position.
    MovePushed(*pushed, wheels_, p.x + offset, p.z);
    const engine::Vector3 moved = pushed->position();
    engine::Transform* partnerT = other->transform();
    partnerT->SetPosition({moved.x + partner->off.x, moved.y + partner->off.y, partnerT->position().z});
}

ChildStatePtr State_2PushPull::ExecuteState(CharacterControler& o) {
    // During a release, input is ignored and the callback decides when to leave.
    if (isExiting) {
        if (isExitingCompletedOtherState) return TwoPushPullLeave(o);
        return nullptr;
    }
    // The object went with its grab object (destroyed): as when it is switched off.
    if (!pullPushComponent || !pushedTransform) return TwoPushPullLeave(o);
    if (o.movement) o.movement->SwitchMode(Mode::NoGravity, false);
    // The child that isn't controlled only keeps gravity off; its partner's instance moves it, so
    // the object isn't moved twice in a frame.
    if (!o.myState.isControlled) return nullptr;

    const GameInputEvent& e = GameInputEvent::current();
    const float stick = e.leftStick().x;
    ChildState* partnerState = other ? other->currentState().get() : nullptr;
    if (!dynamic_cast<State_2PushPull*>(partnerState)) {
        // A resting stick tries nothing.
        if (stick != 0) PlayTry(o, stick);
        canPush = false;
    } else if (PartnerHold()) {
        canPush = true;
    }
    if (ReleasePressed(e)) return LetGo(o);
    Move(o, stick);
    return nullptr;
}

// Undoes what EnterState set: shadow, speed factor, draw order and movement mode. The end sound is
// posted only if LetGo or Move hasn't done so since the last start.
ChildStatePtr State_2PushPull::ExitState(CharacterControler& o) {
    if (o.shadow) o.shadow->FreezeShadow(false);
    EndSoundOnce();
    PullPush* component = pullPushComponent.get();
    if (component && component->actionOnEnd) component->actionOnEnd->Action(o.gameObject());
    CharacterMotor* motor = o.movement.get();
    if (motor) motor->speedMultiplier = 1;
    FaceMotion(o);
    if (auto* order = o.GetComponentInChildren<CharacterOrderSetting>()) order->SetOrder(oldLayer);
    if (motor) motor->SwitchMode(Mode::Standard, false);
    return nullptr;
}

void State_2PushPull::EndSoundOnce() { PushSoundEndOnce(*this); }
void State_2PushPull::PlayStartPushingSound() { PushSoundStart(*this); }
void State_2PushPull::PlayLoopPushingSound() { PushSoundLoop(*this, engine::Time::deltaTime()); }
void State_2PushPull::PlayEndPushingSound() { PushSoundEnd(*this); }

}  // namespace tavlin
