/*
 * Captures an object's local placement, parent, own active flag, layer and renderer sorting, and
 * writes them back later. The constructor turns live objects into ids and Restore resolves those
 * ids again, so the record holds no pointer in between.
 */
#include "game/save/transform_save.h"

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "game/save/record_ids.h"

namespace tavlin {

TransformSave::TransformSave(const engine::Transform& t)
    : position(t.localPosition()), rotation(t.localRotation()), localScale(t.localScale()) {
    engine::GameObject* go = t.gameObject();
    transformID = IdOf(&t);
    transformParent = IdOf(t.parent());
    // The parent exists but its first id is empty, so it cannot be found again by id; Restore then
    // leaves the current parent in place instead of detaching the object.
    dynamicParent = t.parent() && transformParent.t1 == kEmptyGuid;
    active = go->activeSelf();
    layer = go->layer();
    if (auto* renderer = go->GetComponent<engine::Renderer>()) {
        renderId = IdOf(renderer);
        renderSortingLayer = renderer->sortingLayerID();
        renderSortingOrder = renderer->sortingOrder();
    }
}

void TransformSave::Restore() {
    // Resolved by its own id, ahead of the transform's early return, so sorting is restored for UI
    // rects too.
    if (auto* renderer = Resolve<engine::Renderer>(renderId)) {
        renderer->SetSortingLayerID(renderSortingLayer);
        renderer->SetSortingOrder(renderSortingOrder);
    }
    auto* t = Resolve<engine::Transform>(transformID);
    if (!t || t->gameObject()->isUIRect()) return;
    // A scale of zero is what a record without the key reads as: not a scale to apply.
    if (!(localScale == engine::Vector3{})) t->SetLocalScale(localScale);
    engine::Transform* parent = Resolve<engine::Transform>(transformParent);
    if (parent != t->parent() && !dynamicParent) t->SetParent(parent, true);
    // Position and rotation are local to the saved parent, so they are written after SetParent.
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->gameObject()->SetActive(active);
    if (layer != 0) t->gameObject()->SetLayer(layer);
}

}  // namespace tavlin
