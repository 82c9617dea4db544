/*
 * Casts a ray from the origin, or from its own transform when none is set, and puts a light sprite
 * where the ray hits. Awake and Start prepare the ground tags, sorting layer and base colour;
 * after that each LateUpdate works out place, size, alpha and visibility afresh.
 */
#include "game/enemies/drones/drone_light.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/build_settings.h"

namespace tavlin {

void DroneLight::SetLight(float minDist, float maxDist, float dir) {
    // A refused call keeps all three old values, the direction included.
    if (minDist > maxDist || minDist < 0 || maxDist < 0) return;
    minDistance = minDist;
    _maxDistance = maxDist;
    direction = dir;
}

void DroneLight::SetEnable(bool val) {
    // PlaceSpot switches the renderer itself, so the component has to be turned off along with it.
    if (engine::SpriteRenderer* r = rends.get()) r->SetEnabled(val);
    SetEnabled(val);
}

void DroneLight::Awake() {
    if (!rends) rends = GetComponent<engine::SpriteRenderer>();
    if (checkBothGrounds)
        caster_.SetTagCheck({"DroneGround", "Ground"});
    else
        caster_.SetTagCheck({"DroneGround"});
}

void DroneLight::Start() {
    engine::SpriteRenderer* r = rends.get();
    if (!r) return;
    r->SetSortingLayerName(engine::BuildSettings::LayerToName(gameObject()->layer()));
    startColor = r->color();
}

void DroneLight::LateUpdate() { PlaceSpot(); }

void DroneLight::PlaceSpot() {
    engine::SpriteRenderer* r = rends.get();
    const engine::Transform* from = origin ? origin.get() : transform();
    const engine::Vector3 o = from->position();
    const float rad = direction * 0.017453292519943295f;
    // Angles start at up and run counterclockwise: 90 points left, 180 down.
    const engine::Vector3 dir{-std::sin(rad), std::cos(rad), 0};
    const float m = maxDistance();
    caster_.SetLayerMask(static_cast<int>(1u << gameObject()->layer()));
    const bool found = m > 0 && caster_.RaycastAll2D({o.x, o.y}, dir, m);
    if (r) r->SetEnabled(found);
    if (!found) return;
    const engine::RaycastHit2D hit = caster_.FirstHit();
    transform()->SetPosition({hit.point.x, hit.point.y, transform()->position().z});
    const float d = hit.distance;
    const float scale = sizeAtMax * engine::Mathf::Clamp(d, 0.f, m) / m;
    transform()->SetLocalScale({scale, scale, scale});
    // Full up to minDistance, then linear: with limits 2 and 10 and alphaAtMax 0, a hit at 6 gives
    // w 0.5 and alpha 0.5.
    float alpha = 1;
    if (d >= m) alpha = alphaAtMax;
    else if (d > minDistance) {
        const float span = std::fabs(m - minDistance);
        const float w = span > 0 ? engine::Mathf::Clamp01(1 - (d - minDistance) / span) : 0.f;
        alpha = engine::Mathf::LerpUnclamped(alphaAtMax, 1, w);
    }
    if (r) r->SetColor({startColor.r, startColor.g, startColor.b, alpha});
}

}  // namespace tavlin
