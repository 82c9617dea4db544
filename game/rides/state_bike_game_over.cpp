/*
 * Brings a crashed rider to a stop through currentSpeed, which ExecuteState hands to the motor
 * every frame while the Phase1 routine lowers it. EnterState plays the hit, whose finish runs
 * Phase2, and that starts the routine on the child; until then the speed stays as given. When it
 * is used up, the routine switches the child's machine to the game-over state.
 */
#include "game/rides/state_bike_game_over.h"

#include <memory>

#include "engine/core/time.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/rides/ride_steps.h"

namespace tavlin {

State_Bike_GameOver::State_Bike_GameOver(engine::GameObject* truck, engine::GameObject* camera, float speed,
                                         float truckSpeed_, engine::GameObject* scooter_)
    : truckSprite(truck), cameraPoint(camera), scooter(scooter_), truckSpeed(truckSpeed_), currentSpeed(speed) {}

ChildStatePtr State_Bike_GameOver::EnterState(CharacterControler& o) {
    owner = &o;
    // Must be set before the hit is played: without such a clip the finish runs at once, and
    // Phase2 would find no child and never start the roll-out.
    ownercc = &o;
    motor = o.movement.get();
    ride::Play(ride::AnimationsIn(scooter.get()), "small", false, true, guard_.Once([this] { Phase2(); }));
    ride::PlayChild(o, "hulajnogaSmall", false, true);
    if (CharacterMotor* m = motor.get()) m->maxSpeed = currentMaxSpeed;
    return nullptr;
}

ChildStatePtr State_Bike_GameOver::ExecuteState(CharacterControler&) {
    if (CharacterMotor* m = motor.get()) m->SetCurrentSpeed(currentSpeed);
    ride::DriveTruck(truckSprite.get(), truckSpeed);
    return nullptr;
}

void State_Bike_GameOver::Phase2() {
    CharacterControler* o = ownercc.get();
    if (!o) return;
    std::shared_ptr<State_Bike_GameOver> self;
    // The hit may finish while the state is being entered, before the machine holds it as
    // current; the routine then finds it on its next step.
    if (o->currentState().get() == this) self = std::static_pointer_cast<State_Bike_GameOver>(o->currentState());
    o->StartRoutine(Phase1(self ? std::weak_ptr<State_Bike_GameOver>(self) : std::weak_ptr<State_Bike_GameOver>(),
                           engine::Ref<CharacterControler>(o)));
}

engine::Routine State_Bike_GameOver::Phase1(std::weak_ptr<State_Bike_GameOver> weak,
                                            engine::Ref<CharacterControler> child) {
    if (CharacterControler* c = child.get()) ride::PlayChild(*c, "hulajnogaFail", true, true);
    // The wait gives the machine time to hold this state as current, which the lookup below needs
    // when the weak reference came in empty.
    co_await engine::WaitForNextFrame{};
    while (true) {
        CharacterControler* c = child.get();
        if (!c) co_return;
        std::shared_ptr<State_Bike_GameOver> self = weak.lock();
        if (!self) self = std::dynamic_pointer_cast<State_Bike_GameOver>(c->currentState());
        // With the state gone and no other crash state current, the child has moved on, so no game
        // over is requested.
        if (!self) co_return;
        weak = self;
        if (self->currentSpeed <= 0) break;
        // At 10 a second, a start speed of 20 is used up after about two seconds.
        self->currentSpeed -= 10 * engine::Time::deltaTime();
        co_await engine::WaitForNextFrame{};
    }
    CharacterControler* c = child.get();
    if (!c || !c->stateMachine) co_return;
    GameOverParameters request;
    request.target = c;
    // Names the clip this routine has already set looping on the child.
    request.mainPlayerIdleAnimationTag = "hulajnogaFail";
    request.dontDoIdleForAFrame = true;
    c->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(std::move(request)));
}

}  // namespace tavlin
