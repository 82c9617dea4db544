#pragma once
// Delivering a UI event to an object's handlers.
#include <vector>

#include "engine/core/call_guard.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine {

// Whether the object has an active and enabled component implementing H.
template <class H>
bool HasHandler(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    for (auto& c : object->components())
        if (c && !c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// Calls f(handler) on every active, enabled H of the object; true when there was one.
// The handlers are taken first: a call that adds or destroys components does not upset the walk.
template <class H, class F>
bool Execute(GameObject* object, F&& f) {
    if (!object || !object->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : object->components())
        if (c && !c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        GuardedCall([&] { f(*h); });
    }
    return !targets.empty();
}

// The object itself or its nearest parent with an H.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o;) {
        if (HasHandler<H>(o)) return o;
        Transform* p = o->transform()->parent();
        o = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

// Delivers to the first object up the hierarchy that handles H; returns it (or null).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& f) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, f);
    return target;
}

}  // namespace engine
