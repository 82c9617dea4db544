/*
 * Spreads one base order over a child's meshes and sprites. Awake reads the base from the
 * skeleton, entering a scenery layer hands this object and that layer to the manager, and leaving
 * the last tracked collider calls SetOrder with the base again.
 */
#include "game/characters/character_order_setting.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/changing_order_layer_manager.h"

namespace tavlin {

namespace {

std::vector<engine::MeshRenderer*> EnabledMeshes(engine::GameObject* skeletonObject) {
    std::vector<engine::MeshRenderer*> meshes;
    skeletonObject->GetComponentsInChildren(meshes, true);
    std::erase_if(meshes, [](engine::MeshRenderer* m) { return !m->enabled(); });
    return meshes;
}

// A sorting-order layer of the scenery: the other child's own order setting does not count.
ChangingOrderLayer* SceneryLayer(engine::Collider2D* c) {
    ChangingOrderLayer* layer = c->gameObject()->GetComponent<ChangingOrderLayer>();
    return layer && !dynamic_cast<CharacterOrderSetting*>(layer) ? layer : nullptr;
}

}  // namespace

engine::GameObject* CharacterOrderSetting::Root() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : gameObject();
}

void CharacterOrderSetting::Awake() {
    ChangingOrderLayer::Awake();
    skeleton = Root()->GetComponentInChildren<engine::SkeletonAnimation>(true);
    // Without a skeleton or an enabled mesh the base stays 0, which SetOrder later raises to 1.
    if (!skeleton) return;
    std::vector<engine::MeshRenderer*> meshes = EnabledMeshes(skeleton->gameObject());
    if (meshes.empty()) return;
    // The last mesh carries the base because SetOrder counts down from it, so reading another one
    // would shift the order on every restore.
    initialSortingOrder = meshes.back()->sortingOrder();
    order_ = initialSortingOrder;
}

void CharacterOrderSetting::SetOrder(int order) {
    const int o = std::max(1, order);
    order_ = o;
    engine::SkeletonAnimation* found = Root()->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!found) return;
    std::vector<engine::MeshRenderer*> meshes = EnabledMeshes(found->gameObject());
    int next = o;
    // With order 10 and three meshes, the last gets 10, then 9, and the first 8. Only the base is
    // clamped: order 1 gives 1, 0 and -1.
    for (auto it = meshes.rbegin(); it != meshes.rend(); ++it) (*it)->SetSortingOrder(next--);
    std::vector<engine::SpriteRenderer*> sprites;
    Root()->GetComponentsInChildren(sprites, true);
    for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->SetSortingOrder(o + static_cast<int>(i));
}

void CharacterOrderSetting::OnTriggerEnter2D(engine::Collider2D* other) {
    ChangingOrderLayer* layer = SceneryLayer(other);
    if (!layer) return;
    if (ChangingOrderLayerManager* manager = ChangingOrderLayerManager::changingOrderLayerManager())
        manager->MovePlayer(this, layer);
    // A repeated entry still moves the child, but is listed once.
    for (const auto& c : activeCollisions)
        if (c.get() == other) return;
    activeCollisions.push_back(other);
}

void CharacterOrderSetting::OnTriggerExit2D(engine::Collider2D* other) {
    // Erased before the emptiness test, or the collider being left would itself block the restore.
    std::erase_if(activeCollisions, [other](const engine::Ref<engine::Collider2D>& c) { return c.get() == other; });
    if (SceneryLayer(other) && activeCollisions.empty()) SetOrder(initialSortingOrder);
}

}  // namespace tavlin
