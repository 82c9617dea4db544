#pragma once
// ItemSave: whether an item can be picked up, who holds it, and which of its sprites show.
// Keys: pickable, itemId, ownerId, wereSpriteRenderersChecked, srEnabled.
#include <string>
#include <vector>

#include "game/save/save_record.h"
#include "game/save/save_restorable.h"
#include "game/save/string_touple.h"

namespace tavlin {

class ItemBehavior;

struct ItemSave : ISaveRestorable {
    bool pickable = true;
    StringTouple itemId;
    StringTouple ownerId;  // the holder's transform; Empty when nobody holds it
    bool wereSpriteRenderersChecked = false;
    std::vector<bool> srEnabled;  // per sprite renderer of the item and below, inactive included

    ItemSave() = default;
    ItemSave(ItemBehavior* item, const std::string& gosId, const std::string& id);

    template <class V> void SaveFields(V& v) {
        v("pickable", pickable);
        v("itemId", itemId);
        v("ownerId", ownerId);
        v("wereSpriteRenderersChecked", wereSpriteRenderersChecked);
        v("srEnabled", srEnabled);
    }
    void Restore() override;
    const char* className() const override { return "ItemSave"; }
};

}  // namespace tavlin
