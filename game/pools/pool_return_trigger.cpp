/*
 * Searches from an entering collider upwards for an IPoolable and runs its virtual ReturnToPool;
 * without one, nothing happens.
 */
#include "game/pools/pool_return_trigger.h"

#include "engine/physics/collider_2d.h"
#include "game/pools/poolable.h"

namespace tavlin {

void PoolReturnTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    if (auto* poolable = other->gameObject()->GetComponentInParent<IPoolable>()) poolable->ReturnToPool();
}

}  // namespace tavlin
