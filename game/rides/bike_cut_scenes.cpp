/*
 * Plays three scripted scooter scenes as character states. EnterState starts the clips, Begin
 * stores the rider and motor, and a Phase1 coroutine then runs the timeline. The coroutine mostly
 * writes currentSpeed and truckSpeed, while ExecuteState passes them on to the motor and the
 * truck, so both must keep running for a scene to move. Camera changes go through small helpers
 * that act on the current lead camera and do nothing without one.
 */
#include "game/rides/bike_cut_scenes.h"

#include <vector>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/follow/camera_utils.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/pelvorn.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/input/game_key_types.h"
#include "game/input/mobile_input.h"
#include "game/rides/ride_steps.h"

namespace tavlin {
namespace {

PelvornForwardFocus* SceneForwardFocus() {
    Pelvorn* lead = Pelvorn::currentCamera.get();
    return lead ? lead->GetComponent<PelvornForwardFocus>() : nullptr;
}

// Moves the focus by one frame's share of the rate, so it has to be called every frame of a wait;
// a single call barely shifts it.
void SceneFocusToward(float f, float rate) {
    if (PelvornForwardFocus* focus = SceneForwardFocus())
        focus->RightFocus = engine::Mathf::MoveTowards(focus->RightFocus, f, rate * engine::Time::deltaTime());
}

void SceneSmoothness() {
    if (PelvornForwardFocus* focus = SceneForwardFocus()) focus->TransitionSmoothness = 0.01f;
}

void SceneZoom(float size, float duration) {
    if (Pelvorn* lead = Pelvorn::currentCamera.get()) lead->ZoomToSize(size, duration, EaseType::Linear);
}

}  // namespace

// A timeline's wait: the step after it runs in the frame the timer is found at its limit.
struct BikeSceneTimer {
    // With a limit of 1 and frames of 0.4 s, t goes 0, 0.4, 0.8, 1.2, so the loop waits three
    // times. The extra 0.2 is not carried over, as the next timer starts at 0.
    float limit = 0;
    float t = 0;
    bool Running() const { return t < limit; }
    // Adds this frame's time and waits for the next frame.
    engine::WaitForNextFrame Next() {
        t += engine::Time::deltaTime();
        return {};
    }
};

// Sends the speeds again on every run, so a value changed by the timeline takes effect at the next
// run without further calls.
ChildStatePtr BikeCutSceneState::ExecuteState(CharacterControler&) {
    if (CharacterMotor* m = motor.get()) m->SetCurrentSpeed(currentSpeed);
    ride::DriveTruck(truckSprite.get(), truckSpeed);
    return nullptr;
}

void BikeCutSceneState::ReturnToIdle() {
    ride::Play(ride::AnimationsIn(scooter.get()), "idle", true);
    if (CharacterControler* c = ownercc.get()) ride::PlayChild(*c, "hulajnogaIdle", true);
}

// Has to run before the timeline needs the rider: the later steps look up ownercc and skip their
// rider part while it is null.
void BikeCutSceneState::Begin(CharacterControler& o) {
    ownercc = &o;
    motor = o.movement.get();
    if (CharacterMotor* m = motor.get()) m->maxSpeed = currentMaxSpeed;
}

// Moves rider and scooter one physics layer up in number; row is used for the sorting layer alone.
// A missing scooter does not stop the rider's layer change.
void BikeCutSceneState::LaneMoveDown(int row) {
    CharacterControler* c = ownercc.get();
    if (!c) return;
    engine::GameObject* s = scooter.get();
    ride::SetLaneSortingLayer(*c, s, row);
    c->gameObject()->SetLayer(c->gameObject()->layer() + 1);
    if (s) s->SetLayer(s->layer() + 1);
    // The callback sits on the scooter's clip alone, because ReturnToIdle resets the rider as
    // well.
    ride::Play(ride::AnimationsIn(s), "down", false, true, guard_.Once([this] { ReturnToIdle(); }));
    ride::PlayChild(*c, "hulajnogaDown", false, true);
}

// The opening run.
ChildStatePtr State_Bike_CutScene::EnterState(CharacterControler& o) {
    Begin(o);
    ride::Play(ride::AnimationsIn(scooter.get()), "idle", true);
    animg = ride::AnimationsIn(girl.get());
    ride::Play(animg.get(), "close2", true);
    ride::PlayChild(o, "hulajnogaIdle", true);
    StartTimeline<State_Bike_CutScene>(o, &State_Bike_CutScene::Phase1);
    return nullptr;
}

// The waits add up to about 12.7 s (1 + 4 + 3.6 + 4.1). The shared pointer is taken by value, so
// the coroutine keeps the state alive while it is suspended.
engine::Routine State_Bike_CutScene::Phase1(std::shared_ptr<State_Bike_CutScene> s) {
    s->truckSpeed = 15;
    for (BikeSceneTimer w{1}; w.Running();) co_await w.Next();
    SceneZoom(10, 4.5f);
    for (BikeSceneTimer w{4}; w.Running();) {
        s->truckSpeed = 10.2f;
        co_await w.Next();
    }
    s->truckSpeed = 15;
    ride::Play(s->animg.get(), "close1", true);
    for (BikeSceneTimer w{3.6f}; w.Running();) co_await w.Next();
    s->truckSpeed = 40;
    s->LaneMoveDown(2);
    if (CharacterControler* c = s->ownercc.get())
        if (CharacterMotor* m = c->movement.get())
            if (VerticalMovement* v = m->vertical.get()) {
                v->Snap();  // after the rider's layer change
                v->Snap();  // and after the scooter's
            }
    SceneZoom(20.5f, 4.8f);
    for (BikeSceneTimer w{4.1f}; w.Running();) {
        // The flag starts the clip once, in the first frame past 1 s; without it the clip would be
        // started again in each later frame of this wait.
        if (!s->done && w.t > 1) {
            s->done = true;
            ride::Play(s->animg.get(), "far1", true);
        }
        // At 0.1 per second for 4.1 s the focus shifts by roughly 0.41 at most, so whether it gets
        // to 0.45 depends on where it began.
        SceneFocusToward(0.45f, 0.1f);
        co_await w.Next();
    }
    s->truckSpeed = 20;
    SceneSmoothness();
}

// The final boost.
State_Bike_CutScene2::State_Bike_CutScene2(engine::GameObject* truck, engine::GameObject* camera, float speed,
                                           float truckSpeed_, engine::GameObject* scooter_, Animations* girl_)
    : BikeCutSceneState(truck, camera, scooter_, speed, truckSpeed_, 20), girl(girl_) {}

ChildStatePtr State_Bike_CutScene2::EnterState(CharacterControler& o) {
    ride::Play(ride::AnimationsIn(scooter.get()), "boost", false, true);
    ride::PlayChild(o, "hulajnogaBoost", false, true);
    Begin(o);
    StartTimeline<State_Bike_CutScene2>(o, &State_Bike_CutScene2::Phase1);
    return nullptr;
}

engine::Routine State_Bike_CutScene2::Phase1(std::shared_ptr<State_Bike_CutScene2> s) {
    // The rider gains 15 per second for one second, capped at 35: a start of 20 reaches 35, a
    // start of 10 ends near 25.
    for (BikeSceneTimer w{1}; w.Running();) {
        const float step = 15 * engine::Time::deltaTime();
        s->currentSpeed = engine::Mathf::MoveTowards(s->currentSpeed, 35, step);
        s->truckSpeed = engine::Mathf::MoveTowards(s->currentSpeed, 35, step);
        co_await w.Next();
    }
    if (CharacterControler* c = s->ownercc.get()) ride::PlayChild(*c, "hulajnogaIdle", true);
    ride::Play(ride::AnimationsIn(s->scooter.get()), "idle", true);
}

// The talking-car scene.
State_Bike_CutScene3::State_Bike_CutScene3(engine::GameObject* truck, engine::GameObject* camera, float speed,
                                           float truckSpeed_, engine::GameObject* scooter_, Animations* girl_)
    : BikeCutSceneState(truck, camera, scooter_, speed, truckSpeed_, 20), girl(girl_) {}

ChildStatePtr State_Bike_CutScene3::EnterState(CharacterControler& o) {
    owner = &o;
    ride::PlayChild(o, "hulajnogaIdle", true);
    ride::Play(ride::AnimationsIn(scooter.get()), "idle", true);
    Begin(o);
    StartTimeline<State_Bike_CutScene3>(o, &State_Bike_CutScene3::Phase1);
    if (CharacterMotor* m = o.movement.get())
        if (VerticalMovement* v = m->vertical.get()) {
            v->groundCheckRadius = 10;
            v->aboveGroundSmoothing = 5;
        }
    return nullptr;
}

// The rider closes in on the truck at 35 against 25, talks beside it at equal speed, then drops to
// 20 while the truck leaves at 45 and the lane changes twice.
engine::Routine State_Bike_CutScene3::Phase1(std::shared_ptr<State_Bike_CutScene3> s) {
    s->currentSpeed = 35;
    s->truckSpeed = 25;
    SceneZoom(10, 5);
    for (BikeSceneTimer w{4.8f}; w.Running();) {
        CharacterControler* c = s->ownercc.get();
        engine::GameObject* truck = s->truckSprite.get();
        // The gap shrinks by 10 per second until it is under 15, then equal speeds hold it: from
        // 40 apart that takes about 2.5 s. Truck and rider are looked up each frame, as either may
        // be null.
        if (c && truck && truck->transform()->position().x - c->transform()->position().x < 15) s->truckSpeed = 35;
        SceneFocusToward(0.2f, 0.05f);
        co_await w.Next();
    }
    ride::Play(s->girl.get(), "talkCar", true);
    if (CharacterControler* c = s->ownercc.get()) ride::PlayChild(*c, "talkCar", true);
    // Set whatever the gap is, so the truck matches the rider during the talk even if the distance
    // test above never passed.
    s->truckSpeed = 35;
    for (BikeSceneTimer w{2}; w.Running();) co_await w.Next();
    if (CharacterControler* c = s->ownercc.get()) ride::PlayChild(*c, "hulajnogaIdle", true);
    for (BikeSceneTimer w{1.3f}; w.Running();) co_await w.Next();
    s->truckSpeed = 45;
    s->currentSpeed = 20;
    s->LaneMoveDown(2);
    // Read after the first lane change, so it already includes that step: a rider who began on
    // layer 8 gives 9 here, and the second change below ends on 10.
    const int layer = s->ownercc ? s->ownercc->gameObject()->layer() : 0;
    SceneZoom(20.5f, 3);
    for (BikeSceneTimer w{3}; w.Running();) {
        if (!s->done && w.t > 0.6f) {
            s->done = true;
            s->LaneMoveDown(3);
            if (CharacterControler* c = s->ownercc.get()) {
                c->gameObject()->SetLayer(layer + 1);
                std::vector<engine::MeshRenderer*> meshes;
                c->gameObject()->GetComponentsInChildren(meshes, true);
                // LaneMoveDown changes the layer of the rider's own object only, so the objects
                // carrying its meshes are set to the same layer here.
                for (engine::MeshRenderer* m : meshes) m->gameObject()->SetLayer(layer + 1);
            }
        }
        SceneFocusToward(0.45f, 0.1f);
        co_await w.Next();
    }
    s->truckSpeed = 45;
    SceneSmoothness();
}

// Resets the touch controls on leaving the state, whatever point the timeline has reached; without
// a MobileInput instance there is nothing to reset.
ChildStatePtr State_Bike_CutScene3::ExitState(CharacterControler&) {
    if (MobileInput* touch = MobileInput::Instance()) {
        touch->isSpecialGameplay = false;
        touch->UpdateAvailableButtons(GameKeyTypes::SpecialAction, true);
        touch->UpdateAvailableButtons(GameKeyTypes::AimMirror, true);
    }
    return nullptr;
}

}  // namespace tavlin
