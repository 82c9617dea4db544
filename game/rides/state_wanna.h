#pragma once
// The bathtub ride: the camera follows an influence point that the ride moves right at a steady
// pace; the steering child speeds up with the stick right and holds back with it left, within a
// window around that point. The other child sits in State_Wanna_2_Person. A record whose
// influence is not found leaves nothing to steer by: the child gets free movement at its first
// step.
#include <string>

#include "engine/object/ref.h"
#include "game/camera/follow/pelvorn_trigger_influence.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/core/save_state.h"
#include "game/save/string_touple.h"

namespace tavlin {


class State_Wanna : public ChildState, public ISaveState {
public:
    static constexpr float kAheadLimit = 18, kBehindLimit = 26.5f, kCatchMirror = 1.8f;
    struct SaveData {
        StringTouple infId;
        template <class V> void SaveFields(V& v) { v("infId", infId); }
    };

    State_Wanna() = default;
    explicit State_Wanna(PelvornTriggerInfluence* inf);

    engine::Ref<PelvornTriggerInfluence> inf;
    engine::Ref<CharacterControler> owner;
    engine::Ref<CharacterMotor> motor;
    float currentSpeed = 10;
    float infSpeed = 15;
    float maxSpeed = 25;
    float minSpeed = -5;
    float changeSpeed = 70;
    bool canChange = true;

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;
    // The catch: mirrored for 1.8 s while "lapanie1" plays, then "lapanie2" looped.
    void Lap();
    void Lap2();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    static engine::Routine Odwroty(engine::Ref<engine::Transform> figure);
    bool restoredWithoutInf_ = false;
    CallbackGuard guard_;
};

class State_Wanna_2_Person : public ChildState, public ISaveState {
public:
    ChildStatePtr EnterState(CharacterControler& owner) override;
    std::string ProcessSave() override { return ""; }
    void RestoreFromSave(const std::string&) override {}
};

}  // namespace tavlin
