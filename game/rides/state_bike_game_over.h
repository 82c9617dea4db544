#pragma once
// State_Bike_GameOver: the lone scooter's crash. The scooter plays its hit, then the child rolls
// out from the given speed at 10 per second on a routine of its controller while the truck
// drives on; once stopped the game-over state takes over.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"

namespace tavlin {


class State_Bike_GameOver : public ChildState {
public:
    State_Bike_GameOver(engine::GameObject* truckSprite = nullptr, engine::GameObject* cameraPoint = nullptr,
                        float speed = 20, float truckSpeed = 20, engine::GameObject* scooter = nullptr);

    engine::Ref<engine::GameObject> truckSprite, cameraPoint, scooter;
    float truckSpeed = 20;
    float currentSpeed = 20;
    float currentMaxSpeed = 20;
    engine::Ref<CharacterMotor> motor;
    engine::Ref<CharacterControler> owner, ownercc;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    void Phase2();

private:
    static engine::Routine Phase1(std::weak_ptr<State_Bike_GameOver> self, engine::Ref<CharacterControler> child);
    CallbackGuard guard_;
};

}  // namespace tavlin
