#pragma once
// ItemSpawner: a respawn place of an item, registered with the item under a checkpoint number.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class ItemBehavior;

class ItemSpawner : public engine::Behaviour {
public:
    engine::Ref<ItemBehavior> myItem;
    int itemKey = 0;              // the item id when myItem is not set
    int respawnAtCheckpoint = 0;  // the checkpoint number it registers under

    template <class V> void Fields(V& v) {
        v("myItem", myItem);
        v("itemKey", itemKey);
        v("respawnAtCheckpoint", respawnAtCheckpoint);
    }
    void Start() override;
};

}  // namespace tavlin
