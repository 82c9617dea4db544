#pragma once
// The scooter ride's three scripted scenes: the opening run beside the truck, the final boost
// and the talking-car scene. Each is a timeline routine on the rider's controller; the state's
// own step hands the speed to the motor and drives the truck. The routines time themselves by
// adding frame times and stop with the controller's routines (a checkpoint restore).
#include <memory>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/characters/animations.h"
#include "game/characters/character_motor.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/characters/character_controler.h"

namespace tavlin {


class BikeCutSceneState : public ChildState {
public:
    engine::Ref<engine::GameObject> truckSprite, cameraPoint, scooter;
    float truckSpeed = 15;
    float currentSpeed = 15;
    float currentMaxSpeed = 15;
    engine::Ref<CharacterControler> ownercc;
    engine::Ref<CharacterMotor> motor;

    // Speed to the motor and the truck driven; no next state.
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    // Scooter "idle" looped, rider "hulajnogaIdle" looped.
    void ReturnToIdle();

protected:
    BikeCutSceneState(engine::GameObject* truck, engine::GameObject* camera, engine::GameObject* scooter_, float speed = 15,
                      float truckSpeed_ = 15, float maxSpeed = 15)
        : truckSprite(truck), cameraPoint(camera), scooter(scooter_), truckSpeed(truckSpeed_), currentSpeed(speed),
          currentMaxSpeed(maxSpeed) {}
    // Remembers the rider and its motor and gives the motor its maximum speed.
    void Begin(CharacterControler& o);
    // The scene's lane move to `row` (lane flags ignored, layers always raised by 1).
    void LaneMoveDown(int row);
    // Starts the timeline on the rider's controller, holding this state.
    template <class S>
    void StartTimeline(CharacterControler& o, engine::Routine (*timeline)(std::shared_ptr<S>)) {
        if (o.currentState().get() != this) return;
        o.StartRoutine(timeline(std::static_pointer_cast<S>(o.currentState())));
    }
    CallbackGuard guard_;
};

class State_Bike_CutScene : public BikeCutSceneState {
public:
    State_Bike_CutScene(engine::GameObject* truck = nullptr, engine::GameObject* camera = nullptr, engine::GameObject* girl_ = nullptr,
                        engine::GameObject* scooter_ = nullptr)
        : BikeCutSceneState(truck, camera, scooter_), girl(girl_) {}
    engine::Ref<engine::GameObject> girl;
    engine::Ref<Animations> animg;
    bool done = false;
    ChildStatePtr EnterState(CharacterControler& owner) override;
    static engine::Routine Phase1(std::shared_ptr<State_Bike_CutScene> s);
};

class State_Bike_CutScene2 : public BikeCutSceneState {
public:
    State_Bike_CutScene2(engine::GameObject* truck = nullptr, engine::GameObject* camera = nullptr, float speed = 20,
                         float truckSpeed_ = 20, engine::GameObject* scooter_ = nullptr, Animations* girl_ = nullptr);
    engine::Ref<Animations> girl;
    ChildStatePtr EnterState(CharacterControler& owner) override;
    static engine::Routine Phase1(std::shared_ptr<State_Bike_CutScene2> s);
};

class State_Bike_CutScene3 : public BikeCutSceneState {
public:
    State_Bike_CutScene3(engine::GameObject* truck = nullptr, engine::GameObject* camera = nullptr, float speed = 20,
                         float truckSpeed_ = 20,
                         engine::GameObject* scooter_ = nullptr, Animations* girl_ = nullptr);
    engine::Ref<Animations> girl;
    bool done = false;
    engine::Ref<CharacterControler> owner;
    ChildStatePtr EnterState(CharacterControler& owner) override;
    // Gives the touch layer its special-action and aim-mirror buttons back.
    ChildStatePtr ExitState(CharacterControler& owner) override;
    static engine::Routine Phase1(std::shared_ptr<State_Bike_CutScene3> s);
};

}  // namespace tavlin
