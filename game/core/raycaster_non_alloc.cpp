/*
 * Casts a ray into a fixed buffer and packs the hits whose collider passes the tag filter into a
 * second one, keeping their order. Callers either step through them with GetNext and
 * CurrentCollider or ask for the first hit directly; all of these read the last cast's results.
 */
#include "game/core/raycaster_non_alloc.h"

#include "engine/physics/physics_2d.h"

namespace tavlin {

RaycasterNonAlloc::RaycasterNonAlloc(int bufferSize)
    : colliderBuffer(QueryBufferSize(bufferSize)), filteredColliders(colliderBuffer.size()) {}

RaycasterNonAlloc& RaycasterNonAlloc::SetTagCheck(std::vector<std::string> tags) {
    tags_.Set(std::move(tags));
    return *this;
}

RaycasterNonAlloc& RaycasterNonAlloc::SetLayerMask(int layerMask) {
    mask = layerMask;
    return *this;
}

RaycasterNonAlloc& RaycasterNonAlloc::SetLayerMask(const std::vector<std::string>& layerNames) {
    mask = static_cast<int>(LayerMaskOf(layerNames));
    return *this;
}

bool RaycasterNonAlloc::RaycastAll2D(engine::Vector2 origin, engine::Vector3 direction, float distance) {
    n = engine::Physics2D::RaycastAll(origin, {direction.x, direction.y}, colliderBuffer, distance,
                                      static_cast<uint32_t>(mask));
    // Only the count and cursor are reset. Slots from filteredN on may still hold hits of earlier
    // casts, so readers must stop at filteredN.
    filteredN = 0;
    currentIdx = -1;
    for (int i = 0; i < n; ++i)
        if (HasTags(colliderBuffer[static_cast<size_t>(i)]))
            filteredColliders[static_cast<size_t>(filteredN++)] = colliderBuffer[static_cast<size_t>(i)];
    return filteredN > 0;
}

bool RaycasterNonAlloc::GetNext() {
    if (currentIdx < filteredN) ++currentIdx;
    return currentIdx < filteredN;
}

engine::RaycastHit2D RaycasterNonAlloc::CurrentCollider() const {
    // Before the first GetNext (index -1) and after the last hit, the caller gets a
    // default-constructed hit.
    if (currentIdx < 0 || currentIdx >= filteredN) return {};
    return filteredColliders[static_cast<size_t>(currentIdx)];
}

}  // namespace tavlin
