/*
 * Keeps a shadow sprite on the ground under a body. Awake copies the body's layer into the ray
 * mask, detaches this object and starts a routine that picks the body's mesh at the end of the
 * frame; until a mesh is found, Update leaves the sprite alone. After that, Update follows the
 * body's layer and sorting, casts the ray, and derives scale, opacity and position from the
 * distance to the chosen hit. Freezing replaces the ray with a stored offset from the origin.
 */
#include "game/camera/scenery/shadow_cast.h"

#include <cmath>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"

namespace tavlin {

void ShadowCast::Awake() {
    if (!spriteR) {
        engine::Log::Error("No Sprite renderer on " + name());
        SetEnabled(false);
        return;
    }
    TakeOwnerLayer();
    // Read once, because Update interpolates from this fixed scale each time; starting from the
    // current scale would make the growth pile up frame after frame.
    baseSize = spriteR->transform()->localScale();
    maxSize = engine::Vector3{sizeAtMax, sizeAtMax, sizeAtMax};
    transform()->SetParent(nullptr, true);
    StartRoutine(FollowMeshAtEndOfFrame());
}

void ShadowCast::TakeOwnerLayer() {
    if (!ownerAnimation || !spriteR) return;
    lastLayer = ownerAnimation->gameObject()->layer();
    spriteR->gameObject()->SetLayer(lastLayer);
    // The mask holds just the body's layer, so layer 8 gives 1 << 8 = 256. Shifting a 32-bit value
    // by a negative count or by 32 and more is undefined, so a layer outside 0 to 31 gives an
    // empty mask.
    mask = lastLayer >= 0 && lastLayer < 32 ? 1u << lastLayer : 0u;
}

engine::Routine ShadowCast::FollowMeshAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    if (!ownerAnimation || !spriteR) co_return;
    std::vector<engine::MeshRenderer*> meshes;
    ownerAnimation->gameObject()->GetComponentsInChildren(meshes, true);
    for (engine::MeshRenderer* mesh : meshes) {
        // The first enabled mesh wins. If there is none, meshFound_ stays false and Update returns
        // early without hiding the sprite.
        if (!mesh->enabled()) continue;
        meshR = mesh;
        meshFound_ = true;
        lastSortLayer = mesh->sortingLayerName();
        lastOrder = mesh->sortingOrder();
        spriteR->SetSortingLayerName(lastSortLayer);
        // One order lower in the same sorting layer puts the shadow behind the body: a mesh at
        // order 5 gives a shadow at 4.
        spriteR->SetSortingOrder(lastOrder - 1);
        break;
    }
}

void ShadowCast::Hide() {
    if (spriteR && spriteR->enabled()) spriteR->SetEnabled(false);
}

void ShadowCast::Update() {
    if (!meshR || !ownerAnimation || !origin) {
        // A body that is gone takes its shadow with it rather than leaving it on the ground.
        if (meshFound_) Hide();
        return;
    }
    if (!spriteR) return;
    engine::GameObject* owner = ownerAnimation->gameObject();
    if (!owner->activeInHierarchy()) {
        Hide();
        return;
    }
    // Must come before the ray, which uses the mask that TakeOwnerLayer rebuilds; otherwise the
    // ray would still search the body's former layer in this frame.
    if (owner->layer() != lastLayer) TakeOwnerLayer();
    if (meshR->sortingOrder() != lastOrder) {
        lastOrder = meshR->sortingOrder();
        spriteR->SetSortingOrder(lastOrder - 1);
    }
    if (meshR->sortingLayerName() != lastSortLayer) {
        lastSortLayer = meshR->sortingLayerName();
        spriteR->SetSortingLayerName(lastSortLayer);
    }
    engine::Transform* shadow = spriteR->transform();
    const engine::Vector3 from3 = origin->position();
    // While pinned, only the position is updated; scale, opacity and visibility stay as the last
    // unfrozen frame left them, and layer and sorting have already been synced above.
    if (freezedShadow) {
        shadow->SetPosition(from3 + freezedDistance);
        return;
    }
    const engine::Vector2 from{from3.x, from3.y};
    const int count = engine::Physics2D::RaycastAll(from, down, hitbuffer, maxDistance, mask);
    const engine::RaycastHit2D* ground = PickGround(hitbuffer.data(), count);
    if (!ground) {
        Hide();
        return;
    }
    if (!spriteR->enabled() && showShadow) spriteR->SetEnabled(true);
    const float d = engine::Vector2::Distance(from, ground->point);
    // A ray no longer than the standard height leaves nothing to grow over.
    if (d > standardDistance && maxDistance > standardDistance) {
        // Share of the way from standardDistance to maxDistance: with 2 and 10, a distance of 6
        // gives (6 - 2) / (10 - 2) = 0.5, halfway between baseSize and maxSize.
        const float t = engine::Mathf::Clamp01((d - standardDistance) / (maxDistance - standardDistance));
        shadow->SetLocalScale(engine::Vector3::Lerp(baseSize, maxSize, t));
    }
    engine::Color c = spriteR->color();
    c.a = AlphaAt(d, maxDistance, maxAlpha, showShadow);
    spriteR->SetColor(c);
    // Height comes from the ground and depth from the body, so the shadow keeps the body's z
    // whatever the origin's z is.
    shadow->SetPosition({ground->point.x, ground->point.y + offset, owner->transform()->position().z});
}

// Returns the first match, so "nearest" relies on the hits being ordered by distance. The normal
// test drops walls, whose normal.y is 0, and ceilings, whose normal.y is negative.
const engine::RaycastHit2D* ShadowCast::PickGround(const engine::RaycastHit2D* hits, int count) {
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit2D& hit = hits[i];
        if (hit.collider && hit.collider->CompareTag("Ground") && hit.normal.y > 0) return &hit;
    }
    return nullptr;
}

float ShadowCast::AlphaAt(float d, float maxDistance, float maxAlpha, bool show) {
    if (!show || !(maxDistance > 0)) return 0;
    // At d = 2.5 of 10 the fade gives 0.75; a maxAlpha of 0.5 then caps it at 0.5. The early
    // return above keeps a zero maxDistance out of the division.
    return engine::Mathf::Clamp(1 - engine::Mathf::Clamp01(d / maxDistance), 0.f, maxAlpha);
}

void ShadowCast::FreezeShadow(bool val) {
    freezedShadow = val;
    if (!val || !spriteR || !origin) return;
    const engine::Vector3 at = spriteR->transform()->position() - origin->position();
    // z is left at 0, so a pinned shadow takes the origin's z. Unfreezing needs no counterpart:
    // the next Update simply casts the ray again.
    freezedDistance = {at.x, at.y, 0};
}

std::string ShadowCast::ProcessSave() {
    engine::ordered_json j = engine::ordered_json::object();
    j["showShadow"] = showShadow;
    return engine::DumpJson(j);
}

void ShadowCast::RestoreFromSave(const std::string& savedData) {
    // An empty or unparsable save, or one that is not an object, leaves showShadow at its present
    // value.
    if (savedData.empty()) return;
    const std::string source = "save of shadow '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    engine::ReadKey(*j, "showShadow", showShadow, source);
}

}  // namespace tavlin
