#include "game/core/raycaster_non_alloc.h"

#include "engine/physics/physics_2d.h"

namespace tavlin {

bool RaycasterNonAlloc::RaycastAll2D(engine::Vector2 origin, engine::Vector3 direction, float distance) {
    return Keep(engine::Physics2D::RaycastAll(origin, {direction.x, direction.y}, colliderBuffer, distance,
                                              static_cast<uint32_t>(mask)));
}

}  // namespace tavlin
