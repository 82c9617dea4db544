/*
 * Plays a lamp's tagged animations and switches its light and radar together with them.
 * FlickerLamp and OpenLamp leave the rest of their work to the animation's finish, which may come
 * inside the play call itself. Opening ends by starting an on flicker, which sets the lamp's flags
 * and settles it into its looping idle; closing puts the light out at once and waits for nothing.
 */
#include "game/enemies/creatures/boss_lamp.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/enemies/creatures/tagged_animation.h"
#include "game/enemies/drones/drone_light.h"
#include "game/enemies/drones/drone_radar.h"

namespace tavlin {

void BossLamp::Awake() {
    animations = GetComponent<Animations>();
    if (!light) light = GetComponentInChildren<DroneLight>(true);
    radar = GetComponentInChildren<DroneRadar>(true);
}

void BossLamp::SetLampLight(bool value) {
    if (DroneLight* l = light.get()) l->SetEnable(value);
    if (DroneRadar* r = radar.get()) r->SetEnabled(value);
}

void BossLamp::FlickerLamp(bool off, std::function<void()> callbackAtEnd) {
    const char* word = off ? "off" : "on";
    Animations* layer = animations.get();
    AnimationsContainer* container = layer ? layer->container.get() : nullptr;
    AnimRecord flick = container ? container->FindByTags({"flick", word}) : nullptr;
    // Both flags are set before the play, because a flicker with nothing to play finishes inside
    // the call. Set afterwards, flicking would stay true with no finish left to clear it.
    flicking = true;
    lampOn = !off;
    engine::Log::Info(std::string("Settig lamps ") + word + " with anim " + (flick ? flick->animationName : ""));
    if (off) SetLampLight(false);
    engine::Ref<BossLamp> self = this;
    PlayTagged(layer, {"flick", word}, false, [self, off, callbackAtEnd = std::move(callbackAtEnd)] {
        if (callbackAtEnd) callbackAtEnd();
        // Looked up after the callback, since the callback runs even if the lamp is gone and may
        // itself remove it.
        BossLamp* lamp = self.get();
        if (!lamp) return;
        PlayTagged(lamp->animations.get(), {"idle", off ? "off" : "on"}, true);
        if (!off) lamp->SetLampLight(true);
        lamp->flicking = false;
    });
}

void BossLamp::OpenLamp(std::function<void()> callbackAtFinish) {
    engine::Ref<BossLamp> self = this;
    // The time scale is set after the play, as the close does; the finish may come at once.
    auto finish = [self, callbackAtFinish = std::move(callbackAtFinish)] {
        if (callbackAtFinish) callbackAtFinish();
        if (BossLamp* lamp = self.get()) {
            lamp->SetLampLight(true);
            lamp->FlickerLamp(false);
        }
    };
    PlayTagged(animations.get(), {"Lamp", "Open"}, false, std::move(finish));
    if (Animations* layer = animations.get()) layer->SetAnimationsTimeScale(1);
}

void BossLamp::CloseLamp() {
    PlayTagged(animations.get(), {"Lamp", "Close"}, false);
    SetLampLight(false);
    if (Animations* layer = animations.get()) layer->SetAnimationsTimeScale(1);
}

void BossLamp::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object || !object->CompareTag("Player") || onPlayerSpotted.empty()) return;
    // A tagged object without a CharacterControler still raises the event, so a handler must
    // accept null.
    onPlayerSpotted.Raise(object->GetComponent<CharacterControler>());
    engine::Log::Info("Player Spotted!");
}

}  // namespace tavlin
