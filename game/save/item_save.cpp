#include "game/save/item_save.h"

#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/item_behavior.h"
#include "game/save/record_ids.h"

namespace tavlin {

ItemSave::ItemSave(ItemBehavior* item, const std::string& gosId, const std::string& id) {
    if (!item) return;
    itemId = {gosId, id};
    pickable = item->pickable;
    ownerId = item->owner ? IdOf(item->owner->transform()) : StringTouple::Empty;
    wereSpriteRenderersChecked = true;
    for (auto* sr : item->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) srEnabled.push_back(sr->enabled());
}

void ItemSave::Restore() {
    auto* item = Resolve<ItemBehavior>(itemId);
    if (!item) return;
    item->pickable = pickable;
    if (!ownerId.IsNull()) {
        if (auto* holder = Resolve<engine::Transform>(ownerId))
            item->PickedUp(holder->gameObject(), false, false, true, 1, false);
        return;
    }
    // Picked up since the checkpoint: the carrier lets go first, or the item would stay
    // parented to it and its holder would still name it.
    if (item->owner) item->Drop(item->transform()->position(), false);
    item->owner = nullptr;
    if (item->myBox) item->myBox->SetEnabled(true);
    if (!wereSpriteRenderersChecked) return;
    auto renderers = item->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    for (size_t i = 0; i < renderers.size() && i < srEnabled.size(); ++i) renderers[i]->SetEnabled(srEnabled[i]);
}

}  // namespace tavlin
