/*
 * Holds an object's own state and passes each change with wider effects to the World, which
 * creates objects, applies activation and destroys them. Attach is the one way in for components,
 * keeping the object's call and move masks in step with them.
 */
#include "engine/object/game_object.h"

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/scene/build_settings.h"

namespace engine {

GameObject* GameObject::Create(std::string name) { return World::Get().CreateObject(std::move(name)); }

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    // An unknown tag is still stored after the warning, but CompareTag then answers false for it.
    if (!BuildSettings::IsKnownTag(tag)) Log::Warning("Tag: " + tag + " is not defined.");
    tag_ = std::move(tag);
}

bool GameObject::CompareTag(std::string_view tag) const {
    return tag_ == tag && BuildSettings::IsKnownTag(tag);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Only the object's own flag is changed here; activeInHierarchy_ is left to the World.
    World::Get().OnActiveChanged(this);
}

int GameObject::sceneHandle() const {
    // Climbs to the root, since scene_ on a child is not kept up to date.
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    // The version moves only when a new bit appears: a mask of 2 joined by 3 becomes 3 and counts,
    // joined by 2 it does not.
    if ((calls_ | c->calls_) != calls_) {
        calls_ |= c->calls_;
        ++callsChanges_;
    }
    if (c->moveKind_ != kMovesNothing) moveKinds_ |= static_cast<uint8_t>(1u << c->moveKind_);
    components_.push_back(std::move(component));
    // Comes last because created and enabled calls may run inside it and need the back pointers,
    // masks and list entry.
    World::Get().OnComponentAdded(c);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::Get().ForEachObject([&](GameObject* o) {
        // The walk cannot stop early, so found guards the first match against later ones.
        if (!found && o->activeInHierarchy() && !o->IsDestroyPending() && o->name() == name) found = o;
    });
    return found;
}

void Destroy(Object* target, float delaySeconds) { World::Get().Destroy(target, delaySeconds); }
void DestroyNow(Object* target) { World::Get().DestroyNow(target); }
void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().SetObjectScene(object, World::kPersistentScene);
}

}  // namespace engine
