#pragma once
// The scooter track's props: zones that open or close a lane, give a boost or make the scooter
// jump, acting at every entry of a "Player" child in the chase; two markers without behaviour;
// and the jump's own state.
#include <memory>

#include "engine/animation/curve.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/characters/character_controler.h"
#include "game/character_states/child_state.h"

namespace engine {
class Collider2D;
}

namespace tavlin {

class State_Bike;

// The chase state of the "Player" child whose collider this is, or none.
std::shared_ptr<State_Bike> BikeChaseOf(engine::Collider2D* other, CharacterControler** child = nullptr);

class ChangeBikeLane : public engine::Behaviour {
public:
    bool allow = true;
    int lane = 1;  // 1 to 8; outside that range the zone does nothing
    template <class V> void Fields(V& v) {
        v("allow", allow);
        v("lane", lane);
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class BikeBoost : public engine::Behaviour {
public:
    engine::Ref<CharacterControler> owner;  // the child that last entered
    template <class V> void Fields(V&) {}
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void ReturnToIdle();
};

class BikeJump : public engine::Behaviour {
public:
    engine::AnimationCurve curve;  // height over progress 0 to 1
    engine::Vector3 target;        // its x: the landing point's offset from the zone
    template <class V> void Fields(V& v) {
        v("curve", curve);
        v("target", target);
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// Markers: the truck's sprite object, and a camera influence point of the ride.
class CarBikeMover : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};
class Bike_Influence_Point_Enable : public engine::Behaviour {
public:
    template <class V> void Fields(V&) {}
};

// The scooter's jump: the own collider off, the child carried along the zone's curve to the
// landing x, the truck driven on; then back to the same chase object.
class State_BikeJump : public ChildState {
public:
    State_BikeJump() = default;
    State_BikeJump(std::shared_ptr<State_Bike> state_Bike, BikeJump* jump);

    engine::Ref<BikeJump> jump;
    std::shared_ptr<State_Bike> state_Bike;
    engine::AnimationCurve curve;
    float goingLeft = 1;  // direction factor; 1 runs right
    float x = 0;          // landing x
    float movingSpeed = 5;
    float maxdis = 0;
    float startingy = 0;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

}  // namespace tavlin
