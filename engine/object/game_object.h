#pragma once
// GameObject: a named node of the scene with a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace engine {

class GameObject : public Object {
public:
    // A new empty object at the scene root, in the active scene, active.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    // False for a tag the build settings do not list.
    bool CompareTag(std::string_view tag) const;
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        ++layerChanges_;
    }
    // Moves on with every layer change of any object (physics filters pairs by layer).
    static uint32_t layerVersion() { return layerChanges_; }
    bool isStatic() const { return isStatic_; }
    void SetStatic(bool s) { isStatic_ = s; }
    // Objects of the UI get no saved transform.
    bool isUIRect() const { return isUIRect_; }
    void SetUIRect(bool ui) { isUIRect_ = ui; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // Handle of the scene the object's root belongs to.
    int sceneHandle() const;

    // The id this object had in its scene or prefab file (empty when made at run time).
    const std::string& fileId() const { return fileId_; }
    void SetFileId(std::string id) { fileId_ = std::move(id); }

    // Adds a component; its created and enabled calls run inside this call when the object is
    // active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->template TakeEngineCallsOf<T>();
        T* c = owned.get();
        Attach(std::move(owned));
        return c;
    }
    // For registries: attach an already built component.
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* c = component.get();
        Attach(std::move(component));
        return c;
    }

    // The stepped and contact calls some component of this object has (EngineCall bits; a
    // removed component's stay until the object goes).
    uint16_t engineCalls() const { return calls_; }
    // Moves on whenever some object gains a call it did not have (contact delivery skips pairs
    // nobody handles, and looks again when this moves).
    static uint32_t callsVersion() { return callsChanges_; }
    // Bit 1 << kind for every MoveKind among its components (a removed one's stays until the
    // object goes), so a moved object without physics costs physics nothing.
    uint8_t moveKinds() const { return moveKinds_; }

    // Room for components about to be added (a file being built knows how many).
    void ReserveComponents(size_t n) { components_.reserve(n); }
    // Components in the order added (the transform first).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (c && !c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (c && !c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Self first, then children depth first in child order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_->children())
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Self first, then the nearest parent.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // The first active object with this name, in creation order.
    static GameObject* Find(std::string_view name);

private:
    friend class World;
    GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string fileId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isStatic_ = false;
    bool isUIRect_ = false;
    bool built_ = true;  // false while a scene file is being read: no calls yet
    int scene_ = 0;      // root objects only; children follow their root
    size_t worldIndex_ = 0;
    uint16_t calls_ = 0;
    uint8_t moveKinds_ = 0;
    static inline uint32_t layerChanges_ = 0;
    static inline uint32_t callsChanges_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> void Component::GetComponents(std::vector<T*>& out) const { gameObject_->GetComponents(out); }
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren(out, includeInactive);
}

// Destroys at the end of the frame (or after a delay in scaled seconds). The target stays
// usable until then.
void Destroy(Object* target, float delaySeconds = 0);
// Runs the destroy calls and nulls every handle at once.
void DestroyNow(Object* target);
// Keeps the object's root alive across single scene loads.
void DontDestroyOnLoad(GameObject* object);

// Every T on objects active in the hierarchy, enabled or not, in creation order, the
// persistent set included.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T> T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/object/world.h"

namespace engine {
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    World::Get().ForEachComponent([&](Component* c) {
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) return;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
}
template <class T> T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::Get().ForEachComponent([&](Component* c) {
        if (found) return;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) return;
        found = dynamic_cast<T*>(c);
    });
    return found;
}
}  // namespace engine
