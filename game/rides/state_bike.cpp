/*
 * Runs a ride whose child and truck speeds follow a boost level written from elsewhere. EnterState
 * starts the clips and places the truck; ExecuteState then settles speed, truck pace, figure
 * clips, camera focus and lane, in that order, each frame. The save methods copy the shared value
 * struct whole, so a new field there also needs its line in ChaseFields. A state made without an
 * action must be restored before it is entered, because EnterState returns early without one and
 * leaves girlanim and toIdle_ unset.
 */
#include "game/rides/state_bike.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/actions/ga_get_on_bike.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/input/game_input_event.h"
#include "game/rides/ride_steps.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {
State_Bike::State_Bike(GA_Get_On_Bike* a) : action(a) {
    // Starting the target at the action's own focus keeps the focus still until something writes a
    // new focusChange.
    if (a) focusChange = a->focus;
}

engine::GameObject* State_Bike::bike() const { return action ? action->bike.get() : nullptr; }
engine::GameObject* State_Bike::truck() const { return action ? action->truckSprite.get() : nullptr; }

ChildStatePtr State_Bike::EnterState(CharacterControler& o) {
    owner = &o;
    motor = o.movement.get();
    if (!action) return nullptr;  // free movement follows at the first step
    girlanim = ride::AnimationsIn(action->girl.get());
    // Built once and handed to each lane move, so entering again does not make a second callback.
    if (!toIdle_) toIdle_ = guard_.Repeated([this] { ReturnToIdle(); });
    ride::Play(ride::AnimationsIn(bike()), "idle", true);
    ChangeFar2Anim();
    ride::PlayChild(o, "hulajnogaIdle", false, true);
    if (CharacterMotor* m = motor.get()) {
        m->maxSpeed = realcurrentMaxSpeed;
        if (VerticalMovement* v = m->vertical.get()) {
            v->groundCheckRadius = VERTICAL_RADIUS;
            v->aboveGroundSmoothing = VERTICAL_SMOOTHING;
        }
    }
    // Only x is set: with the default gap a child at x 100 puts the truck at x 160, whatever the
    // distance was before.
    if (engine::GameObject* t = truck()) {
        engine::Vector3 p = t->transform()->position();
        p.x = o.transform()->position().x + basicDistance;
        t->transform()->SetPosition(p);
    }
    return nullptr;
}

ChildStatePtr State_Bike::ExecuteState(CharacterControler& o) {
    if (!action) return std::make_shared<State_FreeMove>();
    const float dt = engine::Time::deltaTime();
    currentSpeed = realcurrentMaxSpeed + 5.f * static_cast<float>(boostPower);
    // These steps are per frame and bring the truck within 5 of the child's speed: at a child
    // speed of 25, a truck at 12 goes to 17, then 22, and stays there until normalizeSpeed closes
    // the rest.
    if (!freezeTruckSpeed) {
        if (truckSpeed > currentSpeed + 5) truckSpeed -= 5;
        if (truckSpeed < currentSpeed - 5) truckSpeed += 5;
    }
    // The flag limits the switch to the frame where the boost crosses 2; without it the clip would
    // be started again every frame.
    if (boostPower >= 2 && currentGirlAnimsFar) {
        currentGirlAnimsFar = false;
        ChangeCloseAnim();
    } else if (boostPower < 2 && !currentGirlAnimsFar) {
        currentGirlAnimsFar = true;
        ChangeFarAnim();
    }
    engine::GameObject* t = truck();
    // With the default gap this holds between 59 and 61 units apart, on either side.
    if (t && std::fabs(std::fabs(o.transform()->position().x - t->transform()->position().x) - basicDistance) < 1)
        normalizeSpeed = true;
    if (normalizeSpeed) {
        truckSpeed = engine::Mathf::MoveTowards(truckSpeed, currentSpeed, 10 * dt);
        // The exact comparison works because MoveTowards returns the target itself once it is
        // within reach.
        if (truckSpeed == currentSpeed) normalizeSpeed = false;
    }
    // At 0.1 a second, a change from 0.45 to 0.65 takes two seconds.
    action->focus = engine::Mathf::MoveTowards(action->focus, focusChange, 0.1f * dt);
    if (Pelvorn* lead = Pelvorn::currentCamera.get())
        if (auto* forward = lead->GetComponent<PelvornForwardFocus>()) forward->RightFocus = action->focus;
    if (motor) motor->SetCurrentSpeed(currentSpeed);
    if (changedRowRecently) {
        changeCDtimer += dt;
        // For 0.31 s after a move the stick is not read, so holding it steps through the lanes one
        // by one instead of one per frame.
        if (changeCDtimer > CHANGE_CD) {
            changeCDtimer = 0;
            changedRowRecently = false;
        }
    } else {
        // Up lowers the row number. The permission asked for is that of the target lane, and the
        // bounds keep currentRow within 1 to 7.
        const float y = GameInputEvent::current().leftStick().y;
        if (y > 0.5f && currentRow > 1 && action->RowAllowed(currentRow - 1)) MoveLane(true);
        else if (y < -0.5f && currentRow <= 6 && action->RowAllowed(currentRow + 1)) MoveLane(false);
    }
    ride::DriveTruck(t, truckSpeed);
    if (motor) motor->SetCurrentSpeed(currentSpeed);
    return nullptr;
}

ChildStatePtr State_Bike::ExitState(CharacterControler&) { return nullptr; }

void State_Bike::MoveLane(bool up) {
    CharacterControler* o = owner.get();
    if (!o) return;
    changedRowRecently = true;
    // The row changes first because LaneMove takes the new one: up from row 3 gives row 2 and a
    // layer step of -1.
    currentRow += up ? -1 : 1;
    ride::LaneMove(*o, bike(), currentRow, up, up ? -1 : 1, toIdle_);
    ride::LogLane(currentRow, o->gameObject()->layer());
}

// A figure without that clip waits instead of calling its partner at once for ever.
void State_Bike::PlayFigure(const char* tag, void (State_Bike::*partner)()) {
    if (!ride::Has(girlanim.get(), tag)) return;
    // Each clip's finish starts its partner, whose finish starts this one again, so two one-shots
    // run as a loop.
    ride::Play(girlanim.get(), tag, false, true, guard_.Once([this, partner] { (this->*partner)(); }));
}

void State_Bike::ChangeFarAnim() { PlayFigure("far1", &State_Bike::ChangeFar2Anim); }
void State_Bike::ChangeFar2Anim() { PlayFigure("far2", &State_Bike::ChangeFarAnim); }
void State_Bike::ChangeCloseAnim() { PlayFigure("close1", &State_Bike::ChangeClose2Anim); }
void State_Bike::ChangeClose2Anim() { PlayFigure("close2", &State_Bike::ChangeCloseAnim); }

void State_Bike::ReturnToIdle() {
    if (CharacterControler* o = owner.get()) ride::ReturnToIdle(*o, bike());
}

std::string State_Bike::ProcessSave() {
    SaveData s;
    // The cast copies just the chase values; the action is written as an id, from which
    // RestoreFromSave finds it again.
    static_cast<BikeChaseValues&>(s) = *this;
    s.actionID = IdOf(action.get());
    return RecordText(s);
}

void State_Bike::RestoreFromSave(const std::string& savedData) {
    SaveData s;
    // Reading into a separate record leaves the state untouched when the text cannot be read.
    if (!ReadRecordText(savedData, s, "save of State_Bike")) return;
    if (s.currentRow < 1 || s.currentRow > ride::kLanes) {
        engine::Log::Error("save of State_Bike: currentRow " + std::to_string(s.currentRow) +
                           " lies outside lanes 1 to 7; clamped");
        // Clamped before the copy below, so the state never takes on the bad row: 9 becomes 7 and
        // 0 becomes 1.
        s.currentRow = std::clamp(s.currentRow, 1, ride::kLanes);
    }
    static_cast<BikeChaseValues&>(*this) = s;
    action = Resolve<GA_Get_On_Bike>(s.actionID);
    if (!action) {
        engine::Log::Error("save of State_Bike: no scooter action " + s.actionID.t1 + "/" + s.actionID.t2);
    }
}

}  // namespace tavlin
