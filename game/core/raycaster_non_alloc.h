#pragma once
// RaycasterNonAlloc: a reusable 2D ray query. Both buffers are made once; each cast fills the
// raw buffer and copies the hits of an accepted tag into the kept one, nearest first.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit_2d.h"
#include "game/core/tag_filter.h"

namespace tavlin {

class RaycasterNonAlloc {
public:
    explicit RaycasterNonAlloc(int bufferSize);

    std::vector<engine::RaycastHit2D> colliderBuffer;     // raw hits of the last cast
    std::vector<engine::RaycastHit2D> filteredColliders;  // kept hits, in raw order
    int n = 0;
    int filteredN = 0;
    int mask = -1;  // every layer
    int currentIdx = -1;

    RaycasterNonAlloc& SetTagCheck(std::vector<std::string> tags);
    RaycasterNonAlloc& SetLayerMask(int layerMask);
    RaycasterNonAlloc& SetLayerMask(const std::vector<std::string>& layerNames);
    bool HasTags(const engine::RaycastHit2D& hit) const { return tags_.Accepts(hit.collider); }

    // The direction's z is dropped.
    bool RaycastAll2D(engine::Vector2 origin, engine::Vector3 direction, float distance);
    bool GetNext();
    engine::RaycastHit2D CurrentCollider() const;
    engine::RaycastHit2D FirstHit() const { return filteredN > 0 ? filteredColliders[0] : engine::RaycastHit2D{}; }
    bool AnyHit() const { return filteredN > 0; }

private:
    TagFilter tags_;
};

}  // namespace tavlin
