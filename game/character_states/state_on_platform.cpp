/*
 * Runs the ride on a lift as a small set of phases: getting on, steering, a locked height move,
 * and leaving. EnterState attaches the child and plays "In", whose end calls
 * CorrectAnimationAndHands and unblocks ExecuteState. ExecuteState then polls the stick and keys
 * in a fixed order of priority. A passage is returned as the next state, while climbing off and
 * looking through a window first play "Out" and switch state from GoingOutOfPlatformFinished. The
 * blocked and leaving_ flags tie these callbacks together, and ExitState stops sounds, tween and
 * motor for each way out.
 */
#include "game/character_states/state_on_platform.h"

#include <memory>
#include <string>

#include "engine/animation/tweens.h"
#include "engine/core/time.h"
#include "engine/sound/sound_engine.h"
#include "game/character_states/ledges.h"
#include "game/character_states/prompted.h"
#include "game/character_states/state_get_on_platform.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_watch_window.h"
#include "game/characters/animations.h"
#include "game/characters/arm_follower.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/characters/prop_animation.h"
#include "game/characters/vertical_movement.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/teleporter_simplified.h"

namespace tavlin {

namespace {

// Gives an arm the grip (once it is not already that one) and makes it follow or let go.
void OnPlatformGrip(ArmFollower* arm, HoldHandsPointer* grip, bool follow) {
    if (!arm) return;
    arm->holdHandsPointer = grip;
    arm->FollowCustom(follow);
}

}  // namespace

State_OnPlatform::State_OnPlatform(GetOnPlatform* ga) : ga(ga) {
    if (ga) {
        // The motor may sit on the lift itself or on a parent object; the lift's own one is
        // preferred.
        motor = ga->GetComponent<CharacterMotor>();
        if (!motor) motor = ga->GetComponentInParent<CharacterMotor>();
    }
    aParams = std::make_shared<AnimationParams>();
    aParams->endOnHip = false;
    aParams->scaleMovement = {1, 1};
}

// Prefers the vertical movement known to the lift's motor and falls back to a component on the
// lift. The result may be null, so callers must check it.
VerticalMovement* State_OnPlatform::LiftFollower() const {
    if (CharacterMotor* m = motor.get(); m && m->vertical) return m->vertical.get();
    return ga ? ga->GetComponent<VerticalMovement>() : nullptr;
}

void State_OnPlatform::Post(const std::string& event) const {
    if (GetOnPlatform* lift = ga.get()) engine::SoundEngine::PostEvent(event, lift->gameObject());
}

// Builds a new request for each animation and carries over the hip and scale settings of the
// previous one. The end callback reads leaving_ when it runs, so the same code serves "In" and
// "Out". Without animation data the follow-up runs inside this call, so callers must set their
// flags and targets beforehand.
void State_OnPlatform::PlayRider(std::initializer_list<TagRef> tags, bool loop, bool force, bool withCallback) {
    if (!owner || !owner->animator) return;
    auto r = std::make_shared<AnimationParams>(FindTagged(*owner, tags));
    r->loop = loop;
    r->force = force;
    r->endOnHip = aParams->endOnHip;
    r->scaleMovement = aParams->scaleMovement;
    aParams = r;
    if (!r->data()) {
        // Nothing would call back: go on at once.
        if (withCallback) {
            if (leaving_) GoingOutOfPlatformFinished();
            else CorrectAnimationAndHands();
        }
        return;
    }
    if (withCallback)
        r->onFinish.push_back(guard_.Once([this] {
            if (leaving_) GoingOutOfPlatformFinished();
            else CorrectAnimationAndHands();
        }));
    owner->animator->SetAnimation(r);
}

ChildStatePtr State_OnPlatform::EnterState(CharacterControler& o) {
    owner = &o;
    blocked = true;
    // The same state object is entered again after a window look, so what the last departure left
    // behind is reset here.
    leaving_ = false;
    windowState_ = nullptr;
    GetOnPlatform* lift = ga.get();
    if (!lift) return nullptr;
    engine::Transform* t = o.transform();
    const engine::Vector3 spot = lift->GetLandingSpot(true);
    // Only x is aligned now; CorrectAnimationAndHands sets y and z once the child has stepped on.
    t->SetPosition({spot.x, t->position().y, t->position().z});
    if (UpLedge* top = lift->target.get()) {
        formerParent_ = t->parent();
        parented_ = true;
        t->SetParent(top->transform(), true);
    }
    CharacterMotor* childMotor = o.movement.get();
    if (childMotor) childMotor->SwitchMode(CharacterMotor::MovementMode::NoGravity);
    if (childMotor && childMotor->vertical) {
        // The child is carried by its new parent, so its own vertical updating is switched off.
        // The old setting is kept for ExitState.
        oldAutoUpdate = childMotor->vertical->autoUpdate;
        childMotor->vertical->autoUpdate = false;
    }
    if (VerticalMovement* follower = LiftFollower()) follower->autoUpdate = true;
    ArmFollower* left = lift->leftArmFollower.get();
    ArmFollower* right = lift->rightArmFollower.get();
    HoldHandsPointer* leftGrip = lift->leftHoldHandsPointer.get();
    HoldHandsPointer* rightGrip = lift->rightHoldHandsPointer.get();
    // Back from a window the arms still hold the levers: what they held before stays recorded.
    if (left && left->holdHandsPointer.get() != leftGrip) oldLeft = left->holdHandsPointer.get();
    if (right && right->holdHandsPointer.get() != rightGrip) oldRight = right->holdHandsPointer.get();
    OnPlatformGrip(left, leftGrip, true);
    OnPlatformGrip(right, rightGrip, true);
    PlayRider({"Podnosnik", "In"}, false, false, true);
    if (childMotor && !childMotor->isGoingRight()) childMotor->Flip();
    return nullptr;
}

void State_OnPlatform::CorrectAnimationAndHands() {
    CharacterControler* o = owner;
    GetOnPlatform* lift = ga.get();
    if (!o || !lift) return;
    // Holds the riding pose by looping the same clip. No callback is asked for, since it would
    // lead back into this method.
    PlayRider({"Podnosnik", "In"}, true, true, false);
    const engine::Vector3 spot = lift->GetLandingSpot(true);
    engine::Transform* t = o->transform();
    // With the stick pushed up or down the child eases onto the spot over 1.5 seconds; otherwise
    // it is placed there at once. Both ways leave x unchanged.
    if (GameInputEvent::current().leftStick().y != 0) {
        engine::TweenOptions options;
        options.name = TWEEN_NAME;
        options.duration = kSettleTime;
        options.ease = engine::EaseType::easeOutExpo;
        engine::tweens::MoveTo(t, spot, options, engine::kTweenY | engine::kTweenZ);
    } else {
        t->SetPosition({t->position().x, spot.y, spot.z});
    }
    blocked = false;
}

// An empty result is normal: ExecuteState then goes on to the ordinary height move.
ChildStatePtr State_OnPlatform::ResolveUpMovement() {
    if (!owner) return nullptr;
    return PassageState(PromptedComponent<Teleporter_Simplified>(*owner, GameKeySprites::TransportUp, TriggerType::Teleport));
}

ChildStatePtr State_OnPlatform::ResolveDownMovement() {
    if (!owner) return nullptr;
    return PassageState(
        PromptedComponent<Teleporter_Simplified>(*owner, GameKeySprites::TransportDown, TriggerType::Teleport));
}

// Does not check the range itself; ExecuteState calls it with -1 from height 1 upwards and with +1
// up to height 1. Sideways travel is ended first, including its flag and sound, because
// ExecuteState returns early during the height move and would not stop it.
void State_OnPlatform::MoveHeight(int by) {
    GetOnPlatform* lift = ga.get();
    if (!lift) return;
    if (CharacterMotor* m = motor.get()) m->Zero_Speed();
    lift->SetPosition(lift->position() + by);
    movingUpDown = true;
    wasMovementLeftRight = false;
    Post(lift->soundPlatformUpDownStart);
    Post(lift->soundPlatformMoveStop);
    // The platform's animation is tagged with the height number, read after the change: going up
    // from 1 plays "2".
    PlayPropTags(lift->platform.get(), {std::to_string(lift->position())});
    timeLastMovementStarted = engine::Time::time();
}

// Both flags must be set before PlayRider, which can finish the departure at once when there is no
// "Out" animation.
void State_OnPlatform::ClimbOff() {
    blocked = true;
    leaving_ = true;
    PlayRider({"Podnosnik", "Out"}, false, false, true);
}

void State_OnPlatform::GoingOutOfPlatformFinished() {
    CharacterControler* o = owner;
    GetOnPlatform* lift = ga.get();
    if (!o) return;
    // A stored window state marks this departure as a look. The grips are not given back here,
    // since the ride resumes afterwards.
    if (windowState_) {
        // The look: walk to the window without gravity, then watch.
        blocked = false;
        if (o->animator) o->animator->SetAnimation(FindTagged(*o, {"Walk"}), true, true);
        const float speed = o->movement ? o->movement->maxSpeed : 0;
        auto walk = std::make_shared<State_GoToPoint>(speed, walkTo_, std::move(windowState_));
        walk->forceNoGravity = true;
        o->stateMachine->SwitchState(walk);
        return;
    }
    if (o->movement) o->movement->Flip();
    if (lift) {
        // On climbing off, the arms get back the grips they had before the ride and stop
        // following.
        OnPlatformGrip(lift->leftArmFollower.get(), oldLeft.get(), false);
        OnPlatformGrip(lift->rightArmFollower.get(), oldRight.get(), false);
    }
    // If the lift is gone, the child's present position stands in for the landing spot.
    auto off = std::make_shared<State_GetOnPlatform>(lift ? lift->GetLandingSpot(false) : o->transform()->position());
    off->downLedge = lift;
    o->stateMachine->SwitchState(off);
}

bool State_OnPlatform::ProcessActionButton() {
    if (!owner) return false;
    WindowItem* window = PromptedComponent<WindowItem>(*owner, GameKeySprites::Action, TriggerType::WindowItem);
    if (!window || window->used) return false;
    // The window state needs a shared pointer to this ride in order to return to it. The cast is
    // unchecked, so the comparison below confirms that the current state really is this object.
    auto self = std::static_pointer_cast<State_OnPlatform>(owner->currentState());
    if (self.get() != this) return false;
    // The target state and walking point are stored before "Out" starts, because its end may
    // follow immediately and uses both.
    windowState_ = std::make_shared<State_WatchWindow>(self, window);
    walkTo_ = window->GetWalkPosition();
    blocked = true;
    leaving_ = true;
    PlayRider({"Podnosnik", "Out"}, false, false, true);
    if (CharacterMotor* m = motor.get()) m->Zero_Speed();
    return true;
}

ChildStatePtr State_OnPlatform::ExecuteState(CharacterControler& o) {
    GetOnPlatform* lift = ga.get();
    if (blocked || !lift) return nullptr;
    auto& runner = engine::tweens::Runner();
    const GameInputEvent& input = GameInputEvent::current();
    const engine::Vector2 stick = input.leftStick();
    // During a height move all input is ignored for 1.25 seconds. If the stick is still held up
    // from height 0, the lift goes to 1, waits out the lock, and a later step sends it to 2.
    if (movingUpDown) {
        runner.KillByName(TWEEN_NAME);
        if (engine::Time::time() - timeLastMovementStarted > REQUIRED_TIME) {
            Post(lift->soundPlatformUpDownStop);
            movingUpDown = false;
            PlayPropTags(lift->leftLever.get(), {"Idle"});
        }
        return nullptr;
    }
    // A strong push tries a passage first. A push of 0.6 looks for one and falls through to the
    // height move if none is offered; 0.3 goes straight to the height move.
    if (stick.y > kPassageStick) {
        runner.KillByName(TWEEN_NAME);
        if (ChildStatePtr passage = ResolveUpMovement()) return passage;
    } else if (stick.y < -kPassageStick) {
        runner.KillByName(TWEEN_NAME);
        if (ChildStatePtr passage = ResolveDownMovement()) return passage;
    }
    // Any vertical push ends the step, so up and down take priority over sideways travel and the
    // keys. The settling tween is stopped because its target was fixed before the lift moved.
    if (stick.y < 0) {
        runner.KillByName(TWEEN_NAME);
        PlayPropTags(lift->leftLever.get(), {"Backward"});
        if (lift->position() >= 1) MoveHeight(-1);
        return nullptr;
    }
    if (stick.y > 0) {
        runner.KillByName(TWEEN_NAME);
        PlayPropTags(lift->leftLever.get(), {"Forward"});
        if (lift->position() <= 1) MoveHeight(+1);
        return nullptr;
    }
    // A press with no usable window returns false, and the step carries on with sideways travel.
    if (input.actionButtonDown() && ProcessActionButton()) return nullptr;
    CharacterMotor* m = motor.get();
    if (stick.x != 0) {
        PlayPropTags(lift->rightLever.get(), {stick.x > 0 ? "Forward" : "Backward"});
        // The flag makes the start sound play once per run, although the move command is repeated
        // in each step.
        if (!wasMovementLeftRight) Post(lift->soundPlatformMoveStart);
        wasMovementLeftRight = true;
        if (m) m->Command_Move_Without_Flip(stick.x);
        return nullptr;
    }
    if (wasMovementLeftRight) Post(lift->soundPlatformMoveStop);
    wasMovementLeftRight = false;
    // Reached only with the stick centred on both axes. Climbing off is possible only at height 0.
    if (input.specialActionDown() && lift->position() == 0) {
        ClimbOff();
        return nullptr;
    }
    if (m) m->Command_Move_Without_Flip(0);
    PlayPropTags(lift->rightLever.get(), {"Idle"});
    (void)o;
    return nullptr;
}

ChildStatePtr State_OnPlatform::ExitState(CharacterControler& o) {
    engine::tweens::Runner().KillByName(TWEEN_NAME);
    if (CharacterMotor* childMotor = o.movement.get(); childMotor && childMotor->vertical)
        childMotor->vertical->autoUpdate = oldAutoUpdate;
    GetOnPlatform* lift = ga.get();
    // The running sounds are stopped only if they were started, and clearing the flags lets a
    // later entry begin at rest.
    if (lift && movingUpDown) Post(lift->soundPlatformUpDownStop);
    if (lift && wasMovementLeftRight) Post(lift->soundPlatformMoveStop);
    movingUpDown = false;
    wasMovementLeftRight = false;
    if (CharacterMotor* m = motor.get()) m->Zero_Speed();
    if (lift) {
        PlayPropTags(lift->leftLever.get(), {"Idle"});
        PlayPropTags(lift->rightLever.get(), {"Idle"});
    }
    // The ride is over: the child gets its former parent back (the scene root when it is gone).
    if (parented_) o.transform()->SetParent(formerParent_.get(), true);
    parented_ = false;
    return nullptr;
}

}  // namespace tavlin
