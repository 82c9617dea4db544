// The disguise goes on, walks and comes off.
#include <memory>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_switching.h"
#include "game/camera/follow/pelvorn_trigger_zoom.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/disguise_costume.h"
#include "game/character_states/disguise_states.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/disguise_controller.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_input.h"
#include "game/mechanisms/teleporter.h"
#include "game/scripting/button_messenger.h"
#include "game/hud/extra_prompt_canvas.h"
#include "game/core/readiness_gate.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

namespace {

// The touch layer is in use while the input manager says so.
bool DisguiseOnTouch() {
    // A missing input manager counts as no touch, so the prompt text and the special action key
    // apply.
    InputManager* input = ReadinessGate::inputManager();
    return input && input->isUsingMobile;
}

void DisguiseSkeletonAlpha(engine::SkeletonAnimation* s, float a) {
    if (engine::Skeleton* skeleton = s ? s->skeleton() : nullptr) skeleton->a = a;
}

// A child without a motor counts as facing right, so GoIn can still compare the two.
bool DisguiseFacesRight(CharacterControler* c) { return !c->movement || c->movement->isGoingRight(); }

// The delayed way into walking. The disguise is held as a Ref and tested again after the wait,
// since it may be destroyed meanwhile. The switch is made through the machine because no state
// method is there to return the next state.
engine::Routine DisguisePutOnRoutine(engine::Ref<DisguiseController> d, float time) {
    if (time > 0) co_await engine::WaitForSeconds{time};
    if (!d) co_return;
    Disguise_State_PutOn::GoIn(*d);
    d->stateMachine.SwitchState(std::make_shared<Disguise_State_FreeMove>());
}

}  // namespace

// ---- putting on ----

DisguiseStatePtr Disguise_State_PutOn::EnterState(DisguiseController& o) {
    owner = &o;
    // The disguise stands at the girl's place during the wait; GoIn then moves it to the boy's.
    if (CharacterControler* girl = CharacterControler::girl.get()) o.transform()->SetPosition(girl->transform()->position());
    o.gameObject()->SetActive(true);
    // Blocks the take-off key in ProcessButtonPresses until GoIn clears it.
    o.preventTakeOff = true;
    // Without a wait the children go in within this very step.
    if (time <= 0) {
        GoIn(o);
        return std::make_shared<Disguise_State_FreeMove>();
    }
    o.StartRoutine(DisguisePutOnRoutine(&o, time));
    return nullptr;
}

// DisguisePutOnRoutine makes the switch, so this only keeps the motor stopped while the wait runs.
DisguiseStatePtr Disguise_State_PutOn::ExecuteState(DisguiseController& o) {
    DisguiseMotorStop(o);
    return nullptr;
}

DisguiseStatePtr Disguise_State_PutOn::ExitState(DisguiseController& o) {
    // The triggers the disguise stands in report it again.
    if (auto* collider = o.GetComponent<engine::Collider2D>()) {
        // Off first, then on: the collider ends up enabled whatever it was before.
        collider->SetEnabled(false);
        collider->SetEnabled(true);
    }
    return nullptr;
}

// The boy sets the direction. If he faces right and the girl left, she is flipped; the disguise is
// flipped only if it differs from him too. Facing and place are settled before the children are
// taken in, and only then is taking off allowed.
void Disguise_State_PutOn::GoIn(DisguiseController& o) {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    if (boy && girl && girl->movement && DisguiseFacesRight(girl) != DisguiseFacesRight(boy)) girl->movement->Flip();
    if (boy && o.movement && o.movement->isGoingRight() != DisguiseFacesRight(boy)) o.movement->Flip();
    if (boy) o.transform()->SetPosition(boy->transform()->position());
    o.HoldChildrenInside();
    o.preventTakeOff = false;
}

// ---- walking ----

Disguise_State_FreeMove::Disguise_State_FreeMove()
    : walkParams(DisguiseRequest(true, false)), idleParams(DisguiseRequest(true, false)),
      orderParams(DisguiseRequest(false, true)) {}

DisguiseStatePtr Disguise_State_FreeMove::EnterState(DisguiseController& o) {
    owner = &o;
    ExtraPromptCanvas* canvas = ExtraPromptCanvas::instance();
    if (canvas && !DisguiseOnTouch()) canvas->ShowText(PRESS_TO_TAKEOFF_PROMPT);
    // Each entry offers the touch key anew, also when the same object comes back after a topple.
    touchKeyOffered_ = false;
    DisguiseSetAlpha(o, 1);
    if (engine::GameObject* shadow = o.shadow.get())
        if (auto* sprite = shadow->GetComponent<engine::SpriteRenderer>()) {
            engine::Color c = sprite->color();
            c.a = 1;
            sprite->SetColor(c);
        }
    idleAnimation = DisguiseFind(o, "idle");
    walkAnimation = DisguiseFind(o, "walk");
    orderAnimation = DisguiseFind(o, "order");
    // The three requests are made once in the constructor and reused; only their records are
    // looked up again on each entry.
    idleParams->data(idleAnimation);
    walkParams->data(walkAnimation);
    orderParams->data(orderAnimation);
    // Entered again after a topple: the callbacks are bound anew.
    walkParams->onLoop.clear();
    walkParams->onFinish.clear();
    orderParams->onFinish.clear();
    // A new block on each entry releases the old one, so callbacks from an earlier entry find
    // nothing to lock. The block holds a plain pointer and does not keep the state alive.
    self_ = std::make_shared<Disguise_State_FreeMove*>(this);
    std::weak_ptr<Disguise_State_FreeMove*> weak = self_;
    auto walkStop = [weak] {
        if (auto s = weak.lock()) (*s)->WalkStopCallback();
    };
    walkParams->onLoop.push_back(std::make_shared<AnimationCallback>(walkStop, false));
    walkParams->onFinish.push_back(std::make_shared<AnimationCallback>(walkStop, false));
    // Until this callback clears the flag, UpdateMovementAnimation and UpdatePosition return at
    // once and the disguise stays put.
    orderParams->onFinish.push_back(std::make_shared<AnimationCallback>(
        [weak] {
            if (auto s = weak.lock()) (*s)->isInOrderAnimation = false;
        },
        false));
    return nullptr;
}

// The input is read once into e, and the methods below work from that copy. The animation is
// chosen before UpdatePosition, so it follows the speed left by the previous frame. A new state
// from the buttons skips the movement.
DisguiseStatePtr Disguise_State_FreeMove::ExecuteState(DisguiseController& o) {
    // Offered once a walk: a touch layer without the key would report it missing every frame.
    if (MobileInput* touch = MobileInput::Instance();
        touch && !touchKeyOffered_ && !touch->GetStatusOfAvailableButton(GameKeyTypes::Disguise)) {
        touch->UpdateAvailableButtons(GameKeyTypes::Disguise, true);
        touchKeyOffered_ = true;
    }
    DisguiseSetAlpha(o, 1);
    e = GameInputEvent::current();
    UpdateMovementAnimation(o);
    if (DisguiseStatePtr next = ProcessButtonPresses(o)) return next;
    UpdatePosition(o);
    return nullptr;
}

void Disguise_State_FreeMove::UpdateMovementAnimation(DisguiseController& o) {
    if (isInOrderAnimation) return;
    CharacterMotor* motor = o.movement.get();
    // Compares the speed with a share of the top speed, in either direction: with a top speed of 4
    // and a threshold of 0.1, walking starts at 0.4. Without a motor the idle animation plays.
    const bool walking = motor && engine::Mathf::Abs(motor->currentSpeed()) >= motor->currentmaxSpeed * motor->moveThereshold;
    DisguisePlay(o, walking ? walkParams : idleParams);
}

// Take-off, stick and action button are read in that order. The stick has to pass 0.5 either way,
// so exactly 0.5 does nothing. The action button never changes the returned state, so zones are
// pressed even in a frame that leaves walking.
DisguiseStatePtr Disguise_State_FreeMove::ProcessButtonPresses(DisguiseController& o) {
    DisguiseStatePtr result;
    const bool touch = DisguiseOnTouch();
    const bool takeOff = touch ? e.disguiseDown() : e.specialActionDown();
    if (takeOff && !o.preventTakeOff) {
        if (ExtraPromptCanvas* canvas = ExtraPromptCanvas::instance(); canvas && !touch)
            canvas->HideText(PRESS_TO_TAKEOFF_PROMPT);
        result = std::make_shared<Disguise_State_TakeOff>();
        if (MobileInput* layer = MobileInput::Instance()) layer->UpdateAvailableButtons(GameKeyTypes::Disguise, false);
    }
    // A stick held up or down decides this frame, even when no passage answers.
    if (e.leftStick().y > 0.5f)
        result = ResolveUpMovement(o);
    else if (e.leftStick().y < -0.5f)
        result = ResolveDownMovement(o);
    if (e.actionButtonDown()) {
        // Pressing may change the list: walk it by index from the last entry.
        for (size_t i = o.currentButton.size(); i-- > 0;) {
            // A press may have shortened the list below the index. If pressing the last of three
            // entries leaves one, index 1 is passed over and index 0 is still pressed.
            if (i >= o.currentButton.size()) continue;
            ButtonMessenger* button = o.currentButton[i].get();
            if (!button) continue;
            // The flag lets only the first matching button start the order animation; later ones
            // are still pressed. The motor is stopped here because UpdatePosition does nothing
            // while the flag is set.
            if (button->ReactToTag == DisguiseController::TAG_DISGUISE && !isInOrderAnimation) {
                isInOrderAnimation = true;
                DisguiseMotorStop(o);
                DisguisePlay(o, orderParams);
            }
            button->PressButton(o.gameObject());
        }
    }
    return result;
}

DisguiseStatePtr Disguise_State_FreeMove::ResolveUpMovement(DisguiseController& o) {
    return ResolveTransport(o, GameKeySprites::TransportUp);
}

DisguiseStatePtr Disguise_State_FreeMove::ResolveDownMovement(DisguiseController& o) {
    return ResolveTransport(o, GameKeySprites::TransportDown);
}

// The passage comes from the prompt now shown for this key, not from a search of the scene. No
// prompt, a prompt of another type, or an object without a passage gives null, and the disguise
// stays in walking.
DisguiseStatePtr Disguise_State_FreeMove::ResolveTransport(DisguiseController& o, GameKeySprites key) {
    auto it = o.visualButtonsInUse.find(key);
    SpriteCanvasTarget* prompt = it == o.visualButtonsInUse.end() ? nullptr : it->second.get();
    if (!prompt || prompt->parameters.type != TriggerType::Teleport) return nullptr;
    engine::GameObject* asking = prompt->parameters.usedComponent.get();
    Teleporter_Simplified* passage = asking ? asking->GetComponent<Teleporter_Simplified>() : nullptr;
    if (!passage) return nullptr;
    // The passage was found as a Teleporter_Simplified, so the narrower type has to be tested
    // before the general state is chosen.
    if (dynamic_cast<Teleporter*>(passage)) return std::make_shared<Disguise_State_Teleport>(passage);
    return std::make_shared<Disguise_State_Teleport_Simplified>(passage);
}

void Disguise_State_FreeMove::UpdatePosition(DisguiseController& o) {
    if (isInOrderAnimation) return;
    CharacterMotor* motor = o.movement.get();
    if (!motor) return;
    const float x = e.leftStick().x;
    if (x != 0) {
        // Only a command that returns true records the stick value and asks for a new easing;
        // otherwise lastX keeps the last value that was taken.
        if (motor->Command_Move(x)) {
            safeToStop = false;
            lastX = x;
        }
        return;
    }
    if (!safeToStop) {
        // Asked here directly, so a released stick need not wait for the walk animation's next
        // loop.
        WalkStopCallback();
        if (!safeToStop) {
            // A released stick eases off instead of stopping the costume dead.
            lastX = engine::Mathf::MoveTowards(lastX, 0, releaseMoveDump * engine::Time::deltaTime());
            // At 2.25 a second and frames of 0.02 seconds, lastX falls by 0.045 a frame, so a full
            // stick of 1 reaches 0 on the 23rd frame. The easing ends sooner if the idle animation
            // is playing by then.
            motor->Command_Move(lastX);
            return;
        }
    }
    motor->Zero_Speed();
}

// While this state is current, stopping is allowed only once an animation tagged "idle" plays.
// UpdateMovementAnimation picks that one when the speed drops below its threshold, so the two
// together end the easing.
void Disguise_State_FreeMove::WalkStopCallback() {
    DisguiseController* o = owner.get();
    if (o && o->stateMachine.currentMachineState().get() == this) {
        Animations* anim = o->animator.get();
        const AnimationParams* playing = anim ? anim->currentParameters.get() : nullptr;
        if (!playing || !playing->data() || !playing->data()->HasTag("idle")) return;
    }
    safeToStop = true;
}

// Passes the camera's zoom on to the children as the walk ends. Only the first zoom trigger
// counts, and both children share the one data object.
DisguiseStatePtr Disguise_State_FreeMove::ExitState(DisguiseController&) {
    Pelvorn* camera = Pelvorn::currentCamera.get();
    if (!camera) return nullptr;
    for (const auto& ref : camera->myTriggers)
        if (auto* zoom = dynamic_cast<PelvornTriggerZoom*>(ref.get())) {
            std::shared_ptr<ZoomTempData> data = zoom->GatherTempData();
            for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()})
                if (child) child->zoomData = data;
            break;
        }
    return nullptr;
}

// ---- taking off ----

DisguiseStatePtr Disguise_State_TakeOff::EnterState(DisguiseController& o) {
    AnimationRequest request = DisguiseRequest(false, false);
    request->data(DisguiseFind(o, "takeOff"));
    DisguiseMotorStop(o);
    // Comes before the check for a record, so the children are let out with or without a take-off
    // animation.
    FreeKids(o);
    if (!request->data()) {
        // Nothing to wait for: the costume hides at once.
        engine::Log::Warning("Disguise " + o.gameObject()->name() + " has no takeOff animation");
        return std::make_shared<Disguise_State_Idle>();
    }
    engine::Ref<DisguiseController> self = &o;
    // The finish may come after the disguise is destroyed, so the Ref is tested before the machine
    // is used.
    request->onFinish.push_back(std::make_shared<AnimationCallback>([self] {
        if (self) self->stateMachine.SwitchState(std::make_shared<Disguise_State_Idle>());
    }));
    DisguisePlay(o, request);
    return nullptr;
}

// Gives control back to the boy and makes the girl his follower. Either child may be missing:
// FreeKid and the checks below pass over a null one.
void Disguise_State_TakeOff::FreeKids(DisguiseController& o) {
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    const engine::Vector3 at = o.transform()->position();
    // The offsets are added to the disguise's height: at y 3 with a boyOffset of 0.5, the boy
    // comes out at 3.5.
    FreeKid(boy, std::make_shared<State_FreeMove>(), o.lastBoyParent.get(), at + engine::Vector3{0, o.boyOffset, 0});
    FreeKid(girl, std::make_shared<State_MoveAfter>(), o.lastGirlParent.get(), at + engine::Vector3{0, o.girlOffset, 0});
    if (boy && boy->movement) boy->movement->SwitchMode(CharacterMotor::MovementMode::NoGravity, true);
    CharacterControler::currentlyControlling(boy);
    if (boy) {
        boy->myState.isControlled = true;
        boy->myState.roleInPair = CharacterState::Role::Lead;
    }
    if (girl) {
        girl->myState.isControlled = false;
        girl->myState.roleInPair = CharacterState::Role::Follow;
    }
    // Comes last, when the boy already stands in his place and has the lead.
    if (boy) CameraSwitching::SwitchCameraToCharacter(boy);
}

void Disguise_State_TakeOff::FreeKid(CharacterControler* child, ChildStatePtr nextState, engine::Transform* lastParent,
                                     engine::Vector3 position) {
    if (!child) return;
    // A former parent destroyed meanwhile leaves the child at the scene root.
    child->transform()->SetParent(lastParent);
    // Set after the parent, so the change of parent cannot shift the final place.
    child->transform()->SetPosition(position);
    child->gameObject()->SetActive(true);
    if (child->movement) child->movement->Zero_Speed();
    DisguiseSkeletonAlpha(child->skeletonRenderer.get(), 1);
    Animations* anim = child->animator.get();
    AnimationsContainer* container = anim ? anim->container.get() : nullptr;
    // A record can only come from anim's container, so anim is not null inside this branch.
    if (AnimRecord record = container ? container->FindByTags({"disguise", "takeOff"}) : nullptr) {
        auto request = std::make_shared<AnimationParams>(std::move(record));
        request->transitive = true;
        request->endOnHip = true;
        // Takes out the animation's sideways movement and keeps the vertical, so the child comes
        // out without drifting from its x.
        request->scaleMovement = {0, 1};
        engine::Ref<CharacterControler> kid = child;
        // isHiding lasts until the animation ends. Without a record no finish would come, so the
        // other branch clears it at once.
        request->onFinish.push_back(std::make_shared<AnimationCallback>([kid] {
            if (kid) kid->myState.isHiding = false;
        }));
        anim->SetAnimation(request);
    } else {
        child->myState.isHiding = false;
    }
    // The next state is wrapped in a wait of 1.5 whether or not an animation was found; it does
    // not depend on the finish callback above.
    if (child->stateMachine)
        child->stateMachine->SwitchState(std::make_shared<State_WaitAndExecute>(1.5f, std::move(nextState)));
}

}  // namespace tavlin
