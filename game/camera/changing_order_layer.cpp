/*
 * Gives a group of sprites one sorting order and keeps the layer registered with the manager while
 * it is enabled. If no manager exists yet, the layer waits for OnLoaded and registers then.
 */
#include "game/camera/changing_order_layer.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/camera/changing_order_layer_manager.h"

namespace tavlin {

void ChangingOrderLayer::SetOrder(int order) {
    order_ = std::max(order, minOrder);
    // Starting from the parent includes the siblings' sprites. Disabled sprites are skipped and
    // keep their old order.
    engine::Transform* parent = transform()->parent();
    engine::GameObject* root = parent ? parent->gameObject() : gameObject();
    std::vector<engine::SpriteRenderer*> sprites;
    root->GetComponentsInChildren(sprites);
    for (engine::SpriteRenderer* sprite : sprites)
        if (sprite->enabled()) sprite->SetSortingOrder(order_);
}

void ChangingOrderLayer::OnEnable() {
    if (ChangingOrderLayerManager* manager = ChangingOrderLayerManager::changingOrderLayerManager()) {
        manager->AddListener(this);
        return;
    }
    JoinWhenManagerLoads();
}

void ChangingOrderLayer::JoinWhenManagerLoads() {
    // A token other than 0 means a subscription is already waiting, so enabling twice does not add
    // a second.
    if (loadedToken_) return;
    engine::Ref<ChangingOrderLayer> self = this;
    loadedToken_ = ChangingOrderLayerManager::OnLoaded.Subscribe([self] {
        ChangingOrderLayer* layer = self.get();
        if (!layer) return;
        // The handler serves once; clearing the token lets a later enable subscribe again.
        ChangingOrderLayerManager::OnLoaded.Unsubscribe(layer->loadedToken_);
        layer->loadedToken_ = 0;
        if (ChangingOrderLayerManager* manager = ChangingOrderLayerManager::changingOrderLayerManager())
            manager->AddListener(layer);
    });
}

// Both OnDisable and OnDestroy come here, so it can run twice for one layer; the cleared token
// makes the second unsubscribe a no-op.
void ChangingOrderLayer::Leave() {
    if (ChangingOrderLayerManager* manager = ChangingOrderLayerManager::changingOrderLayerManager()) {
        manager->RemoveListener(this);
        return;
    }
    if (loadedToken_) ChangingOrderLayerManager::OnLoaded.Unsubscribe(loadedToken_);
    loadedToken_ = 0;
}

void ChangingOrderLayer::OnDisable() { Leave(); }
void ChangingOrderLayer::OnDestroy() { Leave(); }

}  // namespace tavlin
