#include "game/core/overlap_non_alloc.h"

#include "engine/physics/physics_2d.h"

namespace tavlin {

bool OverlapNonAlloc::CirlceOverlap2D(engine::Vector2 origin, float radius) {
    return Keep(engine::Physics2D::OverlapCircle(origin, radius, colliderBuffer, static_cast<uint32_t>(mask)));
}

}  // namespace tavlin
