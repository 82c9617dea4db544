/*
 * Steers one child against a moving point. ExecuteState measures the distance to the influence,
 * picks a speed from the stick, hands it to the motor and then moves the influence on at its own
 * pace, so the child's lead or lag comes from the difference between the two speeds. EnterState
 * switches the influence on and ExitState switches it off. Lap plays a catch on top of this
 * without touching the speed.
 */
#include "game/rides/state_wanna.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider_2d.h"
#include "game/camera/follow/pelvorn_trigger_influence.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/game_input_event.h"
#include "game/input/game_key_types.h"
#include "game/input/mobile_input.h"
#include "game/rides/ride_steps.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

State_Wanna::State_Wanna(PelvornTriggerInfluence* i) : inf(i) {}

ChildStatePtr State_Wanna::EnterState(CharacterControler& o) {
    owner = &o;
    PelvornTriggerInfluence* i = inf.get();
    if (!i) return nullptr;  // free movement follows at the first step
    i->gameObject()->SetActive(true);
    ride::PlayChild(o, "lapanie2", true, true);
    // The loop takes in the other child too, who may be missing.
    for (CharacterControler* c : {&o, o.getOtherCharacter()})
        if (c && c->movement) c->movement->toppleCheck = false;
    if (auto* box = o.GetComponent<engine::BoxCollider2D>()) {
        box->SetSize({6, 3});
        box->SetOffset({-1, 0});
    }
    if (MobileInput* touch = MobileInput::Instance()) {
        for (GameKeyTypes key : {GameKeyTypes::SpecialAction, GameKeyTypes::Switch, GameKeyTypes::Aim, GameKeyTypes::AimMirror})
            touch->UpdateAvailableButtons(key, false);
        touch->isOnlyPauseButton = true;
    }
    motor = o.movement.get();
    return nullptr;
}

ChildStatePtr State_Wanna::ExecuteState(CharacterControler& o) {
    PelvornTriggerInfluence* i = inf.get();
    if (!i) {
        // A failed restore has already logged its error, so the flag avoids a second one for the
        // same cause.
        if (!restoredWithoutInf_) engine::Log::Error("State_Wanna on " + o.name() + " has no camera influence; free movement");
        return std::make_shared<State_FreeMove>();
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform* infT = i->transform();
    engine::Transform* t = o.transform();
    // Positive while the child is behind the influence, negative while it is ahead.
    const float g = infT->position().x - t->position().x;
    if (canChange) {
        const float x = GameInputEvent::current().leftStick().x;
        if (x > 0.5f) {
            // More than 18 ahead, the child is put back on the limit and takes the influence's
            // pace: with the influence at x 100, that is x 118.
            if (g < -kAheadLimit) {
                currentSpeed = infSpeed;
                const engine::Vector3 p = t->position();
                t->SetPosition({infT->position().x + kAheadLimit, p.y, p.z});
            } else if (currentSpeed + changeSpeed * dt < maxSpeed) {
                // A step that would reach maxSpeed is dropped: a frame of 0.02 s adds 1.4, so 23
                // goes to 24.4 and stays there.
                currentSpeed += changeSpeed * dt;
            }
        } else if (x < -0.5f) {
            // The window is wider behind: an influence at x 100 holds the child at x 73.5.
            if (g > kBehindLimit) {
                currentSpeed = infSpeed;
                const engine::Vector3 p = t->position();
                t->SetPosition({infT->position().x - kBehindLimit, p.y, p.z});
            } else if (currentSpeed - changeSpeed * dt > minSpeed) {
                // With the defaults this slows by 70 - 15 = 55 a second, gentler than the 70 used
                // for speeding up.
                currentSpeed -= (changeSpeed - infSpeed) * dt;
            }
        } else {
            // Letting go brings the child back to the influence's pace, from 25 to 15 in about a
            // seventh of a second, after which the distance holds.
            currentSpeed = engine::Mathf::MoveTowards(currentSpeed, infSpeed, 70 * dt);
        }
    } else {
        currentSpeed = infSpeed;
    }
    if (CharacterMotor* m = motor.get()) m->SetCurrentSpeed(currentSpeed);
    const engine::Vector3 ip = infT->position();
    // Moves on whatever the child does, and after the distance was taken, so g above belongs to
    // the positions before this step.
    infT->SetPosition({ip.x + infSpeed * dt, ip.y, ip.z});
    return nullptr;
}

ChildStatePtr State_Wanna::ExitState(CharacterControler&) {
    if (PelvornTriggerInfluence* i = inf.get()) i->gameObject()->SetActive(false);
    return nullptr;
}

void State_Wanna::Lap() {
    CharacterControler* o = owner.get();
    if (!o) return;
    Animations* a = o->animator.get();
    engine::Transform* figure = a ? a->transform() : nullptr;
    if (figure) {
        // The scale is written outright, here and on the way back, so this relies on a figure of
        // unit scale.
        figure->SetLocalScale({-1, 1, 1});
        o->StartRoutine(Odwroty(engine::Ref<engine::Transform>(figure)));
    }
    // The clip's finish and the mirror timer run apart: if the clip is missing, Lap2 starts at
    // once while the figure stays mirrored for the full time.
    ride::PlayChild(*o, "lapanie1", false, true, guard_.Once([this] { Lap2(); }));
}

void State_Wanna::Lap2() {
    if (CharacterControler* o = owner.get()) ride::PlayChild(*o, "lapanie2", true, true);
}

engine::Routine State_Wanna::Odwroty(engine::Ref<engine::Transform> figure) {
    co_await engine::WaitForSeconds{kCatchMirror};
    // The figure may have gone during the wait, hence the lookup through the reference.
    if (engine::Transform* f = figure.get()) f->SetLocalScale({1, 1, 1});
}

// Speeds and canChange are not written, so a ride rebuilt from its record starts with their
// defaults.
std::string State_Wanna::ProcessSave() { return RecordText(SaveData{IdOf(inf.get())}); }

void State_Wanna::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    SaveData s;
    if (!ReadRecordText(savedData, s, "save of State_Wanna")) return;
    inf = Resolve<PelvornTriggerInfluence>(s.infId);
    if (!inf) {
        restoredWithoutInf_ = true;
        engine::Log::Error("save of State_Wanna: no camera influence " + s.infId.t1 + "/" + s.infId.t2);
    }
}

ChildStatePtr State_Wanna_2_Person::EnterState(CharacterControler& o) {
    // Set once on entry; this class has no per-frame step of its own.
    if (o.movement) o.movement->SetCurrentSpeed(0);
    ride::PlayChild(o, "SwimIdle", false, true);
    return nullptr;
}

}  // namespace tavlin
