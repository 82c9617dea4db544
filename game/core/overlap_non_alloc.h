#pragma once
// OverlapNonAlloc: a reusable 2D circle-overlap query. Both buffers are made once; each query
// fills the raw buffer and copies the colliders of an accepted tag into the kept one. The mask
// starts at no layer: nothing is found until one is set.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "game/core/tag_filter.h"

namespace tavlin {

class OverlapNonAlloc {
public:
    explicit OverlapNonAlloc(int bufferSize);

    std::vector<engine::Collider2D*> colliderBuffer;     // raw results of the last query
    std::vector<engine::Collider2D*> filteredColliders;  // kept results, in raw order
    int n = 0;
    int filteredN = 0;
    int mask = 0;
    int currentIdx = -1;

    OverlapNonAlloc& SetTagCheck(std::vector<std::string> tags);
    OverlapNonAlloc& SetLayerMask(int layerMask);
    OverlapNonAlloc& SetLayerMask(const std::vector<std::string>& layerNames);
    bool HasTags(const engine::Collider2D* collider) const { return tags_.Accepts(collider); }

    bool CirlceOverlap2D(engine::Vector2 origin, float radius);
    bool GetNext();
    engine::Collider2D* CurrentCollider() const;

private:
    TagFilter tags_;
};

}  // namespace tavlin
