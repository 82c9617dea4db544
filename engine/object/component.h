#pragma once
// Component: everything attached to a game object. The engine's calls are virtual operations;
// the ones every component gets (created, enabled, disabled, destroyed, contacts, focus, quit)
// live here, the stepped ones (first run, per frame, late, physics step) on Behaviour.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/engine_calls.h"
#include "engine/object/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Components whose objects' moves physics or the visibility pass follow; the others they never
// look at.
enum MoveKind : uint8_t { kMovesNothing = 0, kMovesCollider2D = 1, kMovesRigidbody2D = 2, kMovesRenderer = 3 };

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created.
    bool isActiveAndEnabled() const;

    // The id this component had in its scene or prefab file (empty when made at run time).
    const std::string& fileId() const { return fileId_; }
    void SetFileId(std::string id) { fileId_ = std::move(id); }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // The registered type name ("CharacterControler"), or empty when the type is not registered.
    const std::string& TypeName() const;

    virtual bool isBehaviour() const { return false; }
    // The first run has happened (behaviours).
    bool started() const { return started_; }
    // The stepped and contact calls this component's class overrides (EngineCall bits).
    uint16_t engineCalls() const { return calls_; }
    // Set by whoever makes the component, before it is added (GameObject::AddComponent<T>, the
    // component registry); left alone, every call is made.
    template <class T> void TakeEngineCallsOf() { calls_ = EngineCallsOf<T>(); }
    // Who follows this component's transform moves (a MoveKind).
    uint8_t moveKind() const { return moveKind_; }

    // Engine calls. Created (once, when the object is first active), enabled, disabled, destroyed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts, delivered to every component of the collider's object (and of its body's object).
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Pointer press and release on this object's 2D collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    // Its fields were written over from outside (a copy of another component's).
    virtual void OnFieldsWritten() {}

protected:
    Component() = default;
    void SetMoveKind(uint8_t kind) { moveKind_ = kind; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, which never changes
    std::string fileId_;
    bool enabled_ = true;
    bool awoken_ = false;      // created call ran
    bool enableState_ = false; // enabled call delivered, disabled call not yet
    bool started_ = false;     // first run done (behaviours)
    uint16_t calls_ = kAllEngineCalls;
    uint8_t moveKind_ = kMovesNothing;
};

}  // namespace engine
