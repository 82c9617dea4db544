#pragma once
// Rigidbody2D: puts its object under the 2D simulation. Colliders on the object and on its
// children (down to the next body) move with it. The transform is written back after every
// physics step (x, y and the rotation about z; z stays as set), and changes made to the transform
// reach the body before the next step or query.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/transform_version.h"
#include "engine/physics/physics_material_2d.h"

class b2Body;

namespace engine {

class Collider2D;

// Saved as 0, 1, 2.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() { SetMoveKind(kMovesRigidbody2D); }
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // True makes it kinematic, false dynamic.
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    // Linear velocity (m/s) and angular velocity (degrees/s, counter-clockwise positive).
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    void AddVelocity(Vector2 dv) { SetVelocity(velocity() + dv); }
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Mass in kg; with useAutoMass, the colliders' area times density.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    // Off: the body and its colliders leave the simulation and the queries (contacts drop
    // without exit calls); on again, they return where the transform is.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);

    // The body's pose in the simulation. Setting it moves the transform too.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    // Moves to the pose over the next physics step (sweeping through what lies between, so
    // dynamic bodies get pushed), then keeps the body's own velocity.
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque in N·m (impulse: N·m·s).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vector2 worldCenterOfMass() const;
    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // As of the last physics step: one of this body's colliders touches `collider`.
    bool IsTouching(const Collider2D* collider) const;
    // The colliders simulated with this body now; returns the count written.
    int GetAttachedColliders(std::span<Collider2D*> results) const;

    template <class V> void Fields(V& v) {
        v("bodyType", bodyType_);
        v("simulated", simulated_);
        v("mass", mass_);
        v("useAutoMass", useAutoMass_);
        v("gravityScale", gravityScale_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("freezeRotation", freezeRotation_);
        v("collisionDetection", collisionDetection_);
        v("material", material_);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    void MarkMassDirty();

    // Authored values (and the state kept while the body is out of the world).
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;          // linear damping
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    std::optional<PhysicsMaterial2D> material_;
    Vector2 velocity_;
    float angularVelocity_ = 0;  // degrees/s

    // World state.
    Transform* transform_ = nullptr;     // cached while in the world
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // attached now
    TransformVersion syncedVersion_ = 0;          // transform chain version the body last agreed with
    Vector3 syncedScale_{1, 1, 1};        // lossy scale the attached shapes were built with
    float syncedX_ = 0, syncedY_ = 0, syncedAngle_ = 0;  // Box2D pose at the last sync (radians)
    int depth_ = 0;                       // transform depth, parents write back first
    int listIndex_ = -1;                  // slot in the world's body list
    bool massDirty_ = true;
    bool awakeAtSearch_ = false;          // it could move when trigger pairs were last looked for
    bool rangeReported_ = false;          // a refused value has been logged
    // Logs the first refused value of this body; returns inRange.
    bool Accepts(bool inRange, const char* what);
    // Values read from a file go straight into the fields: before a body is built from them,
    // a drag, gravity scale or mass that Box2D cannot take is logged and replaced.
    void CheckAuthoredValues();
    bool moving_ = false;                 // a MovePosition/MoveRotation waits for the step
    bool movePosition_ = false, moveRotation_ = false;
    Vector2 moveTarget_;
    float moveAngle_ = 0;                 // radians
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0;
};

}  // namespace engine
