#pragma once
// BlindingSpot: a spot on an enemy that the mirror's glint blinds. Enter and Exit tell the
// senses above it (Glinted on every landing, GlintedEnd when the glint leaves); the enter and
// exit actions run once per glint, and never while the cooldown that each exit starts runs.
// Disabling the spot ends a glint on it and raises onDisabled.
#include <string>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class GameplayAction;

class BlindingSpot : public engine::Behaviour {
public:
    engine::Ref<GameplayAction> actionOnEnter;  // the glint lands; caller: the spot's object
    engine::Ref<GameplayAction> actionOnExit;   // the glint leaves; caller: the spot's object
    engine::Event<BlindingSpot*> onDisabled;    // the shot on this spot has to end
    bool cooldownWorking = false;               // the actions rest
    float cooldownTime = 2;                     // seconds the actions rest after an exit
    float currentTime = 0;                      // seconds counted on the cooldown
    bool entered = false;                       // the glint is on the spot
    std::string layer = "Col_3";                // sorting layer of the glint's glow here
    int orderInLayer = 0;                       // sorting order of that glow

    template <class V> void Fields(V& v) {
        v("actionOnEnter", actionOnEnter);
        v("actionOnExit", actionOnExit);
        v("cooldownWorking", cooldownWorking);
        v("cooldownTime", cooldownTime);
        v("currentTime", currentTime);
        v("entered", entered);
        v("layer", layer);
        v("orderInLayer", orderInLayer);
    }

    void Enter();
    void Exit();

    // The cooldown counts whatever the readiness gate says.
    void Update() override;
    void OnDisable() override;
};

}  // namespace tavlin
