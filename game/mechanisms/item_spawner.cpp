/*
 * Registers a respawn place with its item: Start takes the referenced item or finds one by
 * itemKey, then enters itself under its checkpoint number.
 */
#include "game/mechanisms/item_spawner.h"

#include "engine/core/log.h"
#include "game/mechanisms/item_behavior.h"

namespace tavlin {

void ItemSpawner::Start() {
    if (!myItem) myItem = ItemBehavior::Find(itemKey);
    ItemBehavior* item = myItem.get();
    if (!item) {
        engine::Log::Warning(gameObject()->name() + " could not figure what item should it use. Recheck values");
        return;
    }
    itemKey = item->itemId;
    item->mySpawners[respawnAtCheckpoint] = this;
}

}  // namespace tavlin
