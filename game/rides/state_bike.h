#pragma once
// State_Bike: the lone scooter chase. The child rides right at a speed set by the boost level,
// changes lanes with the stick within the action's lane permissions, and the truck drives ahead
// holding a target gap; the chase steers the leading camera's forward focus and keeps the
// girl figure on its far or close pair of loops. Props, obstacles and the scene actions write
// its fields while it runs. Made without an action (a state brought back by name) it takes the
// action from its record; a record whose action is not found leaves the child nothing to steer,
// so it goes to free movement at its first step.
#include <string>

#include "engine/object/ref.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/core/save_state.h"
#include "game/save/string_touple.h"

namespace tavlin {

class GA_Get_On_Bike;

// The chase's own values, the same in the state and in its record.
struct BikeChaseValues {
    float currentSpeed = 20;         // the child's speed, recomputed every frame
    float truckSpeed = 20;           // units per second
    float currentMaxSpeed = 20;      // handed to the crash as its starting speed
    float realcurrentMaxSpeed = 15;  // the child's base speed
    int currentRow = 2;              // 1 to 7
    float changeCDtimer = 0;
    bool changedRowRecently = false;
    float basicDistance = 60;        // the target gap to the truck
    int boostPower = 0;
    bool alreadyMovingAfterHit = false;
    float focusChange = 0.45f;
    bool freezeTruckSpeed = false;
    bool normalizeSpeed = false;
    bool currentGirlAnimsFar = true;

    template <class V> void ChaseFields(V& v) {
        v("currentSpeed", currentSpeed);
        v("truckSpeed", truckSpeed);
        v("currentMaxSpeed", currentMaxSpeed);
        v("realcurrentMaxSpeed", realcurrentMaxSpeed);
        v("currentRow", currentRow);
        v("changeCDtimer", changeCDtimer);
        v("changedRowRecently", changedRowRecently);
        v("basicDistance", basicDistance);
        v("boostPower", boostPower);
        v("alreadyMovingAfterHit", alreadyMovingAfterHit);
        v("focusChange", focusChange);
        v("freezeTruckSpeed", freezeTruckSpeed);
        v("normalizeSpeed", normalizeSpeed);
        v("currentGirlAnimsFar", currentGirlAnimsFar);
    }
};

class State_Bike : public ChildState, public ISaveState, public BikeChaseValues {
public:
    static constexpr float VERTICAL_RADIUS = 10;
    static constexpr float VERTICAL_SMOOTHING = 5;
    static constexpr float CHANGE_CD = 0.31f;

    // Keys in order: the values as named, then actionID.
    struct SaveData : BikeChaseValues {
        StringTouple actionID;
        template <class V> void SaveFields(V& v) {
            ChaseFields(v);
            v("actionID", actionID);
        }
    };

    State_Bike() = default;
    explicit State_Bike(GA_Get_On_Bike* action);

    engine::Ref<GA_Get_On_Bike> action;
    engine::Ref<CharacterControler> owner;
    engine::Ref<CharacterMotor> motor;
    engine::Ref<Animations> girlanim;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

    void ChangeFarAnim();
    void ChangeFar2Anim();
    void ChangeCloseAnim();
    void ChangeClose2Anim();
    void ReturnToIdle();

    std::string ProcessSave() override;
    // A `currentRow` outside 1 to 7 is clamped, with an error logged.
    void RestoreFromSave(const std::string& savedData) override;

    // The action's scooter and truck, or none.
    engine::GameObject* bike() const;
    engine::GameObject* truck() const;

private:
    void MoveLane(bool up);
    void PlayFigure(const char* tag, void (State_Bike::*partner)());
    CallbackGuard guard_;
    AnimationCallbackPtr toIdle_;
};

}  // namespace tavlin
