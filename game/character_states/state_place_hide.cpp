/*
 * Keeps the child still and hidden while the stick moves the camera instead. Entry fires the
 * place's entry action, switches the camera's forward focus off and subscribes to player
 * selection; ticks renew the hidden flag and turn input into the look offset x or into leaving. x
 * survives a change of player, so SelectPerson can put it back on the camera when this child is
 * chosen again. dontSetVisibility decides who shows the child on leaving: ExitState, or the state
 * that takes over.
 */
#include "game/character_states/state_place_hide.h"

#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_place_enter.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_events_broadcaster.h"
#include "game/characters/character_motor.h"
#include "game/input/game_input_event.h"
#include "game/input/input_manager.h"
#include "game/save/record_ids.h"
#include "game/save/reference_table.h"
#include "game/save/string_touple.h"
#include "game/scripting/gameplay_action.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

PelvornForwardFocus* PlaceHideFocusOf(Pelvorn* camera) {
    return camera ? camera->GetComponent<PelvornForwardFocus>() : nullptr;
}

bool PlaceHideLeaveKey(const GameInputEvent& e) {
    InputManager* input = ReadinessGate::inputManager();
    return input && input->isUsingMobile ? e.actionButtonDown() : e.specialActionDown();
}

}  // namespace

// A step that would reach the limit is dropped, not clamped, so x can stop a little short. With x
// 7.9, stick 1, dt 0.02, speed 10 and max 8, next is 8.1 and x stays 7.9.
float State_PlaceHide::LookStep(float x, float stick, float dt, float speed, float max, float minusMax) {
    const float next = x + speed * dt * stick;
    if (stick >= kStickDeadZone && next < max) return next;
    // minusMax is a positive distance, negated here: 8 gives a left limit of -8.
    if (stick <= -kStickDeadZone && next > -minusMax) return next;
    return x;
}

void State_PlaceHide::FocusOn(bool followMovement, float offset) {
    Pelvorn* c = camera.get();
    PelvornForwardFocus* focus = PlaceHideFocusOf(c);
    // A camera without the focus component keeps its offset as well.
    if (!focus) return;
    focus->SetEnabled(followMovement);
    c->OverallOffset.x = offset;
}

ChildStatePtr State_PlaceHide::EnterState(CharacterControler& o) {
    owner = &o;
    HidingPlace* place = hidingPlace.get();
    if (!place) {
        // Hidden nowhere would leave the child invisible and unseen in the open.
        engine::Log::Error("State_PlaceHide of " + o.gameObject()->name() +
                           " has no hiding place: the child comes out where it stands");
        o.myState.isHiding = false;
        if (engine::SkeletonAnimation* s = o.skeletonRenderer.get(); s && s->skeleton()) s->skeleton()->a = 1;
        ShowHidingShadow(o, true);
        // The flag, alpha and shadow have just been put back, so ExitState must not fade the child
        // in from 0 again.
        dontSetVisibility = true;
        canChangeFrom = true;
        return HidingFallbackState(o);
    }
    o.myState.isHiding = true;
    camera = Pelvorn::currentCamera;
    if (!o.nearbyObjects.currentHidingPlace) o.nearbyObjects.currentHidingPlace = place;
    if (GameplayAction* a = place->onEntry.get()) a->Action(o.gameObject());
    if (PelvornForwardFocus* focus = PlaceHideFocusOf(camera.get())) focus->SetEnabled(false);
    // The handler captures this, so the subscription must not outlast the state; ExitState gives
    // the token back.
    if (CharacterEventsBroadcaster* b = CharacterEventsBroadcaster::characterEventsBroadcaster())
        selectToken_ = b->OnPlayerSelected.Subscribe([this](CharacterControler* c) { SelectPerson(c); });
    ShowHidingShadow(o, false);
    return nullptr;
}

ChildStatePtr State_PlaceHide::ExecuteState(CharacterControler& o) {
    // A forced entry (a restore) does not take the state its entry handed back.
    if (!hidingPlace) return HidingFallbackState(o);
    o.myState.isHiding = true;
    CharacterMotor* motor = o.movement.get();
    if (motor) motor->Zero_Speed();
    // A child the player does not control stays hidden and still but reads no input.
    if (!o.myState.isControlled) return nullptr;
    const GameInputEvent& e = GameInputEvent::current();
    const float stick = e.leftStick().x;
    if (stick >= kStickDeadZone || stick <= -kStickDeadZone) {
        // At half stick, speed 10 and dt 0.02, x moves by 0.1. Inside the dead zone neither x nor
        // the camera is written, so the view stays where it was left.
        x = LookStep(x, stick, engine::Time::deltaTime(), speed, max, minusMax);
        if (Pelvorn* c = camera.get()) c->OverallOffset.x = x;
    }
    if (PlaceHideLeaveKey(e)) {
        // Set before the switch, so that ExitState leaves the fade, the hiding flag and the exit
        // action to State_PlaceEnter.
        dontSetVisibility = true;
        return std::make_shared<State_PlaceEnter>(hidingPlace.get(), false, lastParent.get());
    }
    if (e.movementChangeUp() && motor) motor->sneaking = motor->running = false;
    return nullptr;
}

void State_PlaceHide::SelectPerson(CharacterControler* character) {
    if (!camera) camera = Pelvorn::currentCamera;
    if (!character) return;
    // Choosing another child returns the camera to following with offset 0 but leaves x untouched
    // for the next time this one is chosen.
    if (character == owner.get()) FocusOn(false, x);
    else FocusOn(true, 0);
}

ChildStatePtr State_PlaceHide::ExitState(CharacterControler& o) {
    if (!dontSetVisibility) {
        // No stepping-out state follows here, so the child is shown at this point: alpha goes from
        // 0 to 1 over 0.1 after a wait of 0.2. The place's exit action also has to be fired here.
        o.StartRoutine(Fade(0.2f, o.skeletonRenderer, 0.1f, 0, 1));
        std::vector<engine::MeshRenderer*> meshes;
        o.gameObject()->GetComponentsInChildren(meshes, true);
        for (engine::MeshRenderer* m : meshes) m->SetEnabled(true);
        o.myState.isHiding = false;
        if (HidingPlace* place = hidingPlace.get(); place && place->onExit) place->onExit->Action(o.gameObject());
    }
    // -1 means not subscribed, as when entry found no place or no broadcaster. The token is
    // cleared even if the broadcaster has gone, so a second exit does not unsubscribe again.
    if (selectToken_ >= 0) {
        if (CharacterEventsBroadcaster* b = CharacterEventsBroadcaster::characterEventsBroadcaster())
            b->OnPlayerSelected.Unsubscribe(selectToken_);
        selectToken_ = -1;
    }
    if (!hidingPlace) return nullptr;
    if (PelvornForwardFocus* focus = PlaceHideFocusOf(camera.get())) focus->SetEnabled(true);
    if (Pelvorn* c = camera.get()) c->OverallOffset.x = 0;
    ShowHidingShadow(o, true);
    return nullptr;
}

std::string State_PlaceHide::ProcessSave() {
    engine::ordered_json out;
    out["lastParentId"] = IdOf(lastParent.get());
    out["hidingPlaceId"] = IdOf(hidingPlace.get());
    return engine::DumpJson(out);
}

void State_PlaceHide::RestoreFromSave(const std::string& data) {
    if (data.empty()) return;
    const std::string source = "save of State_PlaceHide";
    auto j = engine::ParseJson(data, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    auto idAt = [&](const char* key) {
        // Starting from Empty keeps the id defined when ReadKey stores nothing.
        StringTouple id = StringTouple::Empty;
        engine::ReadKey(*j, key, id, source);
        return id;
    };
    const StringTouple parentId = idAt("lastParentId"), placeId = idAt("hidingPlaceId");
    lastParent = Resolve<engine::Transform>(parentId);
    hidingPlace = Resolve<HidingPlace>(placeId);
    // One max serves both sides, as in the constructor: a max of 5 keeps x between -5 and 5, both
    // excluded. If the place does not resolve, the present values stay.
    if (HidingPlace* place = hidingPlace.get()) speed = place->speed, max = place->max, minusMax = place->max;
}

}  // namespace tavlin
