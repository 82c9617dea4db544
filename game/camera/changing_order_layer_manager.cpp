#include "game/camera/changing_order_layer_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/camera/changing_order_layer.h"

namespace tavlin {

void ChangingOrderLayerManager::RaiseBroadcasterLoaded() {
    if (!OnLoaded.empty()) OnLoaded.Raise();
}

void ChangingOrderLayerManager::Awake() {
    static const bool resetHookAdded = [] {
        engine::Engine::AddResetHook("ChangingOrderLayerManager", [] {
            instance_ = nullptr;
            OnLoaded.Clear();
        });
        return true;
    }();
    (void)resetHookAdded;

    if (changingOrderLayerManager()) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    // The base and step come from the two children's renderers once they exist; with no
    // children in the scene the defaults stand.
    StartingLayerNumber = 4;
    layerSeparationMultiplier = 3;
    RaiseBroadcasterLoaded();
}

void ChangingOrderLayerManager::AddListener(ChangingOrderLayer* layer) {
    if (!layer) return;
    (layer->leftToRight ? objectsLeftToRight : objectsRightToLeft).emplace_back(layer);
}

void ChangingOrderLayerManager::RemoveListener(ChangingOrderLayer* layer) {
    if (!layer) return;
    auto& list = layer->leftToRight ? objectsLeftToRight : objectsRightToLeft;
    auto it = std::find_if(list.begin(), list.end(), [layer](const auto& ref) { return ref.get() == layer; });
    if (it != list.end()) list.erase(it);
}

void ChangingOrderLayerManager::MovePlayer(ChangingOrderLayer* player, ChangingOrderLayer* other) {
    if (!player || !other) return;
    bool otherOnLeft = other->transform()->position().x < player->transform()->position().x;
    // Behind an object on the left when the child counts left to right, in front otherwise.
    bool behind = otherOnLeft == player->leftToRight;
    int order = behind ? other->order() - layerSeparationMultiplier : other->order() + layerSeparationMultiplier;
    player->SetOrder(order);
}

}  // namespace tavlin
