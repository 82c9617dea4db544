#pragma once
// The footstep switches and the speed parameter of a walking character.
//   SendSurfaceToWwise  the surface switch on each new ground, and (with a motor) the speed
//                       parameter every frame: 0 standing, 0.3 sneaking, 1 running, else 0.5
//   WWiseSpeedSetter    a child's speed parameter every frame, from its pair role (0.66 also
//                       while standing)
#include <array>
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/audio/surface_type.h"
#include "game/characters/character_type.h"

namespace engine {
class GameObject;
}

namespace tavlin {

class CharacterControler;
class CharacterMotor;
class VerticalMovement;

inline constexpr const char* SURFACE_SWITCH_GROUP = "switch_surface_footstep";
inline constexpr const char* SPEED_RTPC = "rtpc_character_speed";

class SendSurfaceToWwise : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> emiterObject;
    bool sendSpeedRtpc = true;
    std::array<std::string, 5> switch_value{"surface_footstep_carpet", "surface_footstep_gravel",
                                            "surface_footstep_metal", "surface_footstep_pavement",
                                            "surface_footstep_wood"};
    engine::Ref<VerticalMovement> verticalMovement;
    engine::Ref<CharacterMotor> characterMotor;

    template <class V> void Fields(V& v) {
        v("emiterObject", emiterObject);
        v("sendSpeedRtpc", sendSpeedRtpc);
    }

    void SendSwitch(SurfaceType type);
    // The speed parameter this frame.
    float SpeedValue() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int token_ = 0;
};

class WWiseSpeedSetter : public engine::Behaviour {
public:
    engine::Ref<CharacterControler> controler;
    engine::Ref<CharacterMotor> motor;
    CharacterType myType = CharacterType::boy;

    float GetRTPCForBoy() const;
    float GetRTPCForGirl() const;

    void Start() override;
    void Update() override;
};

}  // namespace tavlin
