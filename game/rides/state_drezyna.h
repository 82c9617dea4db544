#pragma once
// The draisine: the boy pumps the lever with the special-action key and the action key in turn,
// each accepted press adding speed westward; without presses it slows. The girl rides along in
// State_Drezyna_Wait. Leaving unparents girl and draisine.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/character_states/child_state.h"

namespace tavlin {


class State_Drezyna : public ChildState {
public:
    State_Drezyna(CharacterControler* girl = nullptr, engine::GameObject* deska = nullptr,
                  engine::GameObject* deska2 = nullptr, engine::GameObject* drezyna = nullptr);

    engine::Ref<CharacterControler> girl;
    engine::Ref<engine::GameObject> deska, deska2, drezyna;
    engine::Ref<CharacterMotor> motor;
    float currentSpeed = 0;      // negative runs west
    float currentSpeedMax = -20; // a press may not reach it
    float speedChange = -5;
    float speedDeceleration = 10;
    float cdPush = 0.5f;
    float cd = 0;
    float maxcdWait = 0.7f;
    float cdWait = 0;
    bool currentWaitingForX = true;  // the special-action key is expected next
    // Set when the draisine runs out of the player's control; the ride does not read it.
    bool auto_ = false;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
};

class State_Drezyna_Wait : public ChildState {};

}  // namespace tavlin
