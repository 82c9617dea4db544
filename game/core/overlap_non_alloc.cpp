/*
 * Runs a circle query into a fixed buffer, then packs the colliders that pass the tag filter into
 * the front of a second one. The chainable setters choose tags and layers beforehand. Each query
 * rewinds the cursor, so GetNext must return true before CurrentCollider gives a collider.
 */
#include "game/core/overlap_non_alloc.h"

#include "engine/physics/physics_2d.h"

namespace tavlin {

// The kept buffer takes its size from the raw one, which is declared and so built first; even if
// every result passes the filter, it fits.
OverlapNonAlloc::OverlapNonAlloc(int bufferSize)
    : colliderBuffer(QueryBufferSize(bufferSize), nullptr), filteredColliders(colliderBuffer.size(), nullptr) {}

OverlapNonAlloc& OverlapNonAlloc::SetTagCheck(std::vector<std::string> tags) {
    tags_.Set(std::move(tags));
    return *this;
}

OverlapNonAlloc& OverlapNonAlloc::SetLayerMask(int layerMask) {
    mask = layerMask;
    return *this;
}

OverlapNonAlloc& OverlapNonAlloc::SetLayerMask(const std::vector<std::string>& layerNames) {
    mask = static_cast<int>(LayerMaskOf(layerNames));
    return *this;
}

bool OverlapNonAlloc::CirlceOverlap2D(engine::Vector2 origin, float radius) {
    n = engine::Physics2D::OverlapCircle(origin, radius, colliderBuffer, static_cast<uint32_t>(mask));
    filteredN = 0;
    currentIdx = -1;
    for (int i = 0; i < n; ++i)
        if (HasTags(colliderBuffer[static_cast<size_t>(i)]))
            filteredColliders[static_cast<size_t>(filteredN++)] = colliderBuffer[static_cast<size_t>(i)];
    return filteredN > 0;
}

bool OverlapNonAlloc::GetNext() {
    // The cursor stops at filteredN: with 2 kept it goes -1, 0, 1, 2 and stays there, so later
    // calls keep returning false.
    if (currentIdx < filteredN) ++currentIdx;
    return currentIdx < filteredN;
}

engine::Collider2D* OverlapNonAlloc::CurrentCollider() const {
    if (currentIdx < 0 || currentIdx >= filteredN) return nullptr;
    return filteredColliders[static_cast<size_t>(currentIdx)];
}

}  // namespace tavlin
