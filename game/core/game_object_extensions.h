#pragma once
// GameObjectExtensions: searches and copies over components that the engine's own lookups do
// not offer in this form.
#include <vector>

#include "engine/object/game_object.h"

namespace tavlin::GameObjectExtensions {

// One entry per object of the subtree, depth first, parent before children: the object's T, or
// none for an object without one. Inactive objects are always included; `getInactive` is kept
// for the callers that pass it.
template <class T>
void GetComponentsInChildrenRecur(const engine::Transform* t, std::vector<T*>& out, bool getInactive = true) {
    if (!t) return;
    out.push_back(t->gameObject()->GetComponent<T>());
    for (engine::Transform* child : t->children()) GetComponentsInChildrenRecur(child, out, getInactive);
}
template <class T>
std::vector<T*> GetComponentsInChildrenRecur(const engine::Transform* t, bool getInactive = true) {
    std::vector<T*> out;
    GetComponentsInChildrenRecur(t, out, getInactive);
    return out;
}

// Copies the authored fields of `other` into `comp` when both are of exactly one class and
// answers `comp`; none otherwise.
engine::Component* GetCopyOf(engine::Component* comp, const engine::Component* other);
template <class T> T* GetCopyOf(T* comp, const T* other) {
    return static_cast<T*>(GetCopyOf(static_cast<engine::Component*>(comp), static_cast<const engine::Component*>(other)));
}

}  // namespace tavlin::GameObjectExtensions
