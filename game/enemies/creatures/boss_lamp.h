#pragma once
// BossLamp: one lamp of the lamp boss, with a radar beam and a light of the drones' kind. It
// flickers on and off through its animations: an off flicker puts the light out at its start,
// an on flicker lights it only at its end, while `lampOn` tells at once what the lamp is
// becoming. The fight sees children through the radars; the lamp's own trigger only reports.
#include <functional>

#include "engine/core/event.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/characters/animations.h"
#include "game/enemies/drones/drone_light.h"
#include "game/enemies/drones/drone_radar.h"

namespace tavlin {

class CharacterControler;

class BossLamp : public engine::Behaviour {
public:
    using PlayerCatched = engine::Event<CharacterControler*>;

    PlayerCatched onPlayerSpotted;       // a child's collider entered the lamp's trigger
    engine::Ref<Animations> animations;  // the lamp's layer on its own object, taken when created
    engine::Ref<DroneLight> light;       // authored, else the first found below the lamp
    engine::Ref<DroneRadar> radar;       // the first found below the lamp, taken when created
    bool flicking = false;               // a flicker animation plays
    bool lampOn = false;                 // the lamp counts as on

    template <class V> void Fields(V& v) { v("light", light); }

    void SetLampLight(bool value);
    void FlickerLamp(bool off, std::function<void()> callbackAtEnd = {});
    void OpenLamp(std::function<void()> callbackAtFinish = {});
    void CloseLamp();

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace tavlin
