#pragma once
// OverlapNonAlloc: a reusable 2D circle-overlap query. The mask starts at no layer: nothing is
// found until one is set.
#include "engine/math/vector2.h"
#include "engine/physics/collider_2d.h"
#include "game/core/non_alloc_query.h"

namespace tavlin {

class OverlapNonAlloc : public NonAllocQuery<OverlapNonAlloc, engine::Collider2D*> {
public:
    explicit OverlapNonAlloc(int bufferSize) : NonAllocQuery(bufferSize, 0) {}

    bool CirlceOverlap2D(engine::Vector2 origin, float radius);
};

}  // namespace tavlin
