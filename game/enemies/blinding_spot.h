#pragma once
// BlindingSpot: a spot on an enemy that the mirror's glint blinds. Enter and Exit tell the
// enemy's senses (Glinted, GlintedEnd); the enter action runs once per glint unless the spot
// cools down, the exit action starts a 2-second cooldown. Disabling the spot raises onDisabled.
#include <string>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class GameplayAction;

class BlindingSpot : public engine::Behaviour {
public:
    static constexpr float kCooldown = 2;

    std::string layer;
    int orderInLayer = 0;
    engine::Ref<GameplayAction> onEnter;
    engine::Ref<GameplayAction> onExit;
    engine::Event<BlindingSpot*> onDisabled;

    template <class V> void Fields(V& v) {
        v("layer", layer);
        v("orderInLayer", orderInLayer);
        v("onEnter", onEnter);
        v("onExit", onExit);
    }

    void Enter();
    void Exit();
    bool coolingDown() const;

    void OnDisable() override;

private:
    float cooldownUntil_ = -1;
    bool entered_ = false;
};

}  // namespace tavlin
