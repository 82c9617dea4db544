/*
 * Keeps sorting orders for scenery and for the children who walk past it, using two lists of
 * layers sorted by x in opposite directions. Layers come in through AddListener; a recalculation
 * drops destroyed entries, sorts its list and hands it to Number, which spaces the orders two
 * steps apart. That spacing leaves a free slot between neighbours, and MovePlayer puts a child
 * into it. Awake settles the shared instance, the base and the step before it lets waiting layers
 * join and numbers both lists.
 */
#include "game/camera/changing_order_layer_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/changing_order_layer.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_order_setting.h"

namespace tavlin {

void ChangingOrderLayerManager::RaiseBroadcasterLoaded() {
    if (!OnLoaded.empty()) OnLoaded.Raise();
}

void ChangingOrderLayerManager::Awake() {
    // The static initialiser runs once per process, so later Awake calls add no second hook. The
    // hook clears the static state, which would otherwise outlive the objects it refers to.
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
    // Set before the loaded event is raised, so that a handler looking up the manager finds it.
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    // The base and step come from the two children's skeleton meshes; with no children in the
    // scene (the root first runs in the menu scene) the defaults stand.
    CharacterControler* boy = CharacterControler::boy.get();
    CharacterControler* girl = CharacterControler::girl.get();
    engine::MeshRenderer* boyMesh = boy ? boy->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    engine::MeshRenderer* girlMesh = girl ? girl->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    if (boyMesh && girlMesh) {
        // Mesh orders of 4 and 7 give a base of 4 and a step of 3, the same as the defaults.
        StartingLayerNumber = std::min(boyMesh->sortingOrder(), girlMesh->sortingOrder());
        layerSeparationMultiplier = std::abs(boyMesh->sortingOrder() - girlMesh->sortingOrder());
    } else {
        StartingLayerNumber = 4;
        layerSeparationMultiplier = 3;
    }
    // Waiting layers join during this call, so the numbering has to follow it; otherwise the lists
    // would still lack them.
    RaiseBroadcasterLoaded();
    RecalculateOrderLeft();
    RecalculateOrderRight();
}

// With base 4 and step 3 the entries get 10, 16, 22 and so on. A child's entry is passed over but
// uses up its index, so scenery, child, scenery gives 10, nothing, 22. Callers must remove
// destroyed entries first, since a null layer would be dereferenced here.
void ChangingOrderLayerManager::Number(std::vector<engine::Ref<ChangingOrderLayer>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        ChangingOrderLayer* layer = list[i].get();
        if (dynamic_cast<CharacterOrderSetting*>(layer)) continue;
        layer->SetOrder(StartingLayerNumber + (2 + 2 * static_cast<int>(i)) * layerSeparationMultiplier);
    }
}

namespace {
float OrderLayerX(const engine::Ref<ChangingOrderLayer>& layer) { return layer->transform()->position().x; }
bool OrderLayerDead(const engine::Ref<ChangingOrderLayer>& layer) { return !layer; }
}  // namespace

void ChangingOrderLayerManager::RecalculateOrderLeft() {
    auto live = std::count_if(objectsLeftToRight.begin(), objectsLeftToRight.end(),
                              [](const auto& layer) { return static_cast<bool>(layer); });
    // A single live object keeps the order it has, and destroyed entries stay listed until a later
    // call gets past this check.
    if (live < 2) return;
    // Destroyed entries would have no x to sort by.
    std::erase_if(objectsLeftToRight, OrderLayerDead);
    std::sort(objectsLeftToRight.begin(), objectsLeftToRight.end(),
              [](const auto& a, const auto& b) { return OrderLayerX(a) > OrderLayerX(b); });
    Number(objectsLeftToRight);
}

void ChangingOrderLayerManager::RecalculateOrderRight() {
    // Here the destroyed entries count toward the three.
    if (objectsRightToLeft.size() < 3) return;
    std::erase_if(objectsRightToLeft, OrderLayerDead);
    std::sort(objectsRightToLeft.begin(), objectsRightToLeft.end(),
              [](const auto& a, const auto& b) { return OrderLayerX(a) < OrderLayerX(b); });
    Number(objectsRightToLeft);
}

void ChangingOrderLayerManager::RecalculateOrder(ChangingOrderLayer* first, ChangingOrderLayer* second) {
    if (!first || !second) return;
    if (first->transform()->position().x > second->transform()->position().x) return;
    if (first->leftToRight)
        RecalculateOrderLeft();
    else
        RecalculateOrderRight();
}

void ChangingOrderLayerManager::AddListener(ChangingOrderLayer* layer) {
    if (!layer) return;
    (layer->leftToRight ? objectsLeftToRight : objectsRightToLeft).emplace_back(layer);
}

void ChangingOrderLayerManager::RemoveListener(ChangingOrderLayer* layer) {
    if (!layer) return;
    // The list is picked by the flag's present value, so leftToRight must not change between
    // joining and leaving, or the entry is not found.
    auto& list = layer->leftToRight ? objectsLeftToRight : objectsRightToLeft;
    auto it = std::find_if(list.begin(), list.end(), [layer](const auto& ref) { return ref.get() == layer; });
    if (it != list.end()) list.erase(it);
}

void ChangingOrderLayerManager::MovePlayer(ChangingOrderLayer* player, ChangingOrderLayer* other) {
    if (!player || !other) return;
    bool otherOnLeft = other->transform()->position().x < player->transform()->position().x;
    // Behind an object on the left when the child counts left to right, in front otherwise.
    bool behind = otherOnLeft == player->leftToRight;
    // With a step of 3 and the object at 10, the child asks for 7 to be behind or 13 to be in
    // front; 13 is still behind a neighbour at 16. A right-to-left child goes behind objects on
    // its right.
    int order = behind ? other->order() - layerSeparationMultiplier : other->order() + layerSeparationMultiplier;
    player->SetOrder(order);
    engine::Transform* childRoot = player->transform()->parent();
    engine::Transform* sceneryRoot = other->transform()->parent();
    engine::Log::Info("Order: " + (childRoot ? childRoot : player->transform())->gameObject()->name() + " at " +
                      std::to_string(player->order()) + (behind ? " behind " : " in front of ") +
                      (sceneryRoot ? sceneryRoot : other->transform())->gameObject()->name() + " at " +
                      std::to_string(other->order()));
}

}  // namespace tavlin
