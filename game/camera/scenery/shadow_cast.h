#pragma once
// ShadowCast: a body's ground shadow. A ray from a point on the body finds the ground below on
// the body's own row; the shadow sprite sits just above the hit, grows and fades with the
// height, and is drawn one order behind the body's mesh. It lives detached from the body so the
// body's transform does not carry it. States hide it (showShadow) and pin it while pushing.
#include <array>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/routine/routine.h"
#include "game/core/save_state.h"

namespace engine {
class MeshRenderer;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace tavlin {

class ShadowCast : public engine::Behaviour, public ISaveState {
public:
    static constexpr int kHits = 20;

    engine::Ref<engine::SpriteRenderer> spriteR;         // the shadow sprite
    engine::Ref<engine::Transform> origin;               // where the ray starts
    engine::Ref<engine::SkeletonAnimation> ownerAnimation;  // the body: its layer and its mesh's sorting
    float maxDistance = 0;       // ray length; no ground within it, no shadow
    float standardDistance = 0;  // up to this height the shadow keeps its size
    float sizeAtMax = 0;         // uniform scale reached at maxDistance
    float offset = 0.25f;        // above the hit point
    float maxAlpha = 1;          // upper bound of the opacity
    bool showShadow = true;      // the shadow may be seen (saved)
    engine::Vector2 down{0, -1}; // the ray's direction

    // Run time.
    engine::Vector3 baseSize;
    engine::Vector3 maxSize;
    std::array<engine::RaycastHit2D, kHits> hitbuffer{};
    uint32_t mask = 0;
    int lastLayer = 0;
    int lastOrder = 0;
    std::string lastSortLayer;
    engine::Ref<engine::MeshRenderer> meshR;
    bool freezedShadow = false;
    engine::Vector3 freezedDistance;

    template <class V> void Fields(V& v) {
        v("spriteR", spriteR);
        v("origin", origin);
        v("ownerAnimation", ownerAnimation);
        v("maxDistance", maxDistance);
        v("standardDistance", standardDistance);
        v("sizeAtMax", sizeAtMax);
        v("offset", offset);
        v("maxAlpha", maxAlpha);
        v("showShadow", showShadow);
        v("down", down);
    }

    // The opacity at height d: fading to 0 at maxDistance, at most maxAlpha, 0 while hidden or
    // when there is no ray length to fade over.
    static float AlphaAt(float d, float maxDistance, float maxAlpha, bool show);
    // The nearest "Ground" hit facing up, or none.
    static const engine::RaycastHit2D* PickGround(const engine::RaycastHit2D* hits, int count);

    // While frozen the shadow keeps its present offset from the origin and casts no ray.
    void FreezeShadow(bool val);

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;
    void Update() override;

private:
    engine::Routine FollowMeshAtEndOfFrame();
    void TakeOwnerLayer();
    void Hide();
    bool meshFound_ = false;  // the mesh was found once; losing it means the body is gone
};

}  // namespace tavlin
