#pragma once
// DroneLight: the spot of light where a radar's axis meets the ground, shown only where the
// ray finds ground on the light's own layer; it grows with the distance and fades past
// minDistance. Placed late in the frame, whatever the readiness flags say.
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/raycaster_non_alloc.h"


namespace tavlin {

class DroneLight : public engine::Behaviour {
public:
    static constexpr int kGroundHits = 20;

    engine::Ref<engine::SpriteRenderer> rends;
    float minDistance = 0;
    float _maxDistance = 0;
    float direction = 180;
    float addToTheRange = 0;
    float sizeAtMax = 1;
    float alphaAtMax = 0;
    float sizeAtMin = 0, sizeOfSprite = 0;  // carried
    engine::Ref<engine::Transform> origin;
    engine::Color startColor = engine::Color::white();
    bool checkBothGrounds = true;

    template <class V> void Fields(V& v) {
        v("rends", rends);
        v("minDistance", minDistance);
        v("_maxDistance", _maxDistance);
        v("direction", direction);
        v("addToTheRange", addToTheRange);
        v("sizeAtMax", sizeAtMax);
        v("alphaAtMax", alphaAtMax);
        v("sizeAtMin", sizeAtMin);
        v("sizeOfSprite", sizeOfSprite);
        v("origin", origin);
        v("checkBothGrounds", checkBothGrounds);
    }

    float maxDistance() const { return _maxDistance + addToTheRange; }
    void SetLight(float minDist, float maxDist, float dir);
    void SetEnable(bool val);
    // Where the spot lands and how it looks there (the late step).
    void PlaceSpot();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    RaycasterNonAlloc caster_{kGroundHits};
};

}  // namespace tavlin
