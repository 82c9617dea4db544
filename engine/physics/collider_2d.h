#pragma once
// Collider2D: the base of the 2D shapes. A collider joins the nearest Rigidbody2D among its
// object and its parents, or stands alone as static geometry. It takes part while it is enabled
// on an active object; switched off, its contacts drop without exit calls, and switched on
// again while overlapping something, it gets a fresh enter on the next step.
//
// Contact calls (OnTriggerEnter2D ... OnCollisionExit2D) go to every component of the
// collider's object and, when its body sits on a parent, of the body's object.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/transform_version.h"
#include "engine/physics/physics_material_2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class ColliderGeometry;
class Rigidbody2D;

class Collider2D : public Component {
public:
    // Triggers report overlaps (trigger calls) and push nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Shift of the shape in the object's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // kg per square unit; counts only for bodies with useAutoMass.
    float density() const { return density_; }
    void SetDensity(float density);
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);
    // Effective surface values: the collider's material, else its body's, else the default.
    PhysicsMaterial2D material() const;
    float friction() const;
    float bounciness() const;

    // The body it moves with, or null for static geometry.
    Rigidbody2D* attachedRigidbody() const;
    // World box around the present shape and pose (z from the transform, zero depth).
    Bounds bounds() const;
    // The point lies inside the shape (edges contain nothing).
    bool OverlapPoint(Vector2 point) const;
    // As of the last physics step.
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;
    // Box2D pieces standing for the shape now (0 while switched off or skipped as degenerate).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() { SetMoveKind(kMovesCollider2D); }

    template <class V> void BaseFields(V& v) {
        v("isTrigger", isTrigger_);
        v("offset", offset_);
        v("density", density_);
        v("material", material_);
    }

    // Class name for messages ("BoxCollider2D").
    virtual const char* kindName() const = 0;
    // Adds the shape, in world space, to the geometry. Degenerate input is replaced by the
    // nearest valid shape or left out, with a Report.
    virtual void BuildGeometry(ColliderGeometry& geometry) const = 0;
    // Logs a problem with the shape once, naming the object (until the shape is valid again):
    // a warning, or an error when the shape is refused.
    void Report(const char* problem, bool refused = false) const;
    // The shape changed: the world rebuilds it before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class ContactTracker2D;
    PhysicsMaterial2D MaterialWith(const Rigidbody2D* body) const;

    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.f;
    std::optional<PhysicsMaterial2D> material_;

    // World state.
    Transform* transform_ = nullptr;     // cached while in the world
    Rigidbody2D* attached_ = nullptr;    // the body it joined, null for static geometry
    b2Body* body_ = nullptr;             // where its fixtures are (the body's, a shared static one or its own)
    b2Body* ownStatic_ = nullptr;
    int shared_ = -1;                    // the shared static body it sits on, if it does
    float sharedX_ = 0, sharedY_ = 0, sharedAngle_ = 0;  // its pose when placed there
    bool movesAlone_ = false;            // a static zone that moved: a static body of its own
    std::vector<b2Fixture*> fixtures_;
    uint32_t registration_ = 0;          // moves on at every registration; stale contacts tell by it
    TransformVersion syncedVersion_ = 0;         // chain version (static) or version below the body
    Vector3 syncedScale_{1, 1, 1};
    int syncedLayer_ = 0;
    int listIndex_ = -1;                 // slot in the world's collider list
    int triggerIndex_ = -1;              // slot in its trigger list, while a trigger
    int pendingIndex_ = -1;              // slot in its pending list, while waiting for fixtures
    int searchIndex_ = -1;               // slot in the contacts' moved list, until the next search
    uint16_t hears_ = 0;                 // engine calls of its object and its body's object
    uint64_t hearsAt_ = ~uint64_t{0};    // the contacts' listener stamp hears_ was taken at
    bool registered_ = false;
    bool attachPending_ = false;
    bool reporting_ = false;             // building real shapes (bounds builds stay quiet)
    mutable bool problem_ = false;       // this build hit a problem
    mutable int reported_ = 0;           // and it was logged: 1 as a warning, 2 as a refusal
};

}  // namespace engine
