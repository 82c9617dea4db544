#pragma once
// RaycasterNonAlloc: a reusable 2D ray query; the kept hits come nearest first. The mask starts
// at every layer.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit_2d.h"
#include "game/core/non_alloc_query.h"

namespace tavlin {

class RaycasterNonAlloc : public NonAllocQuery<RaycasterNonAlloc, engine::RaycastHit2D> {
public:
    explicit RaycasterNonAlloc(int bufferSize) : NonAllocQuery(bufferSize, -1) {}

    // The direction's z is dropped.
    bool RaycastAll2D(engine::Vector2 origin, engine::Vector3 direction, float distance);
    engine::RaycastHit2D FirstHit() const { return filteredN > 0 ? filteredColliders[0] : engine::RaycastHit2D{}; }
    bool AnyHit() const { return filteredN > 0; }
};

}  // namespace tavlin
