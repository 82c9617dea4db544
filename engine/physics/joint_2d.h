#pragma once
// Joint2D: the base of the 2D joints. A joint sits on an object with a Rigidbody2D (the owner)
// and ties it to `connectedBody`, or to a fixed point in the world when there is none. It holds
// while it is enabled on an active object and both bodies are in the world.
//
// Breaking: after a physics step in which the joint's reaction force exceeds `breakForce` (or
// its torque `breakTorque`), it acts by `breakAction` and then `jointBroken` is raised and every
// component of its object that is a JointBreakReceiver2D gets OnJointBreak2D.
#include <limits>

#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/physics/rigidbody_2d.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

enum class JointBreakAction2D { Ignore = 0, CallbackOnly = 1, Disable = 2, Destroy = 3 };
// Hinge and slider limits as the game numbers them.
enum class JointLimitState2D { Inactive = 0, LowerLimit = 1, UpperLimit = 2, EqualLimits = 3 };

class Joint2D;

// Components that want to hear about their object's joints breaking.
class JointBreakReceiver2D {
public:
    virtual ~JointBreakReceiver2D() = default;
    virtual void OnJointBreak2D(Joint2D* joint) = 0;
};

class Joint2D : public Component {
public:
    // Written to files as the largest float (JSON has no infinity).
    static constexpr float kUnbreakable = std::numeric_limits<float>::max();

    // The owner's body (on the joint's object).
    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool collide);

    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }
    JointBreakAction2D breakAction() const { return breakAction_; }
    void SetBreakAction(JointBreakAction2D action) { breakAction_ = action; }

    // Force (N) and torque (N·m) the joint applied to the owner over the last physics step.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    // True while the joint holds in the simulation.
    bool holding() const { return joint_ != nullptr; }

    // Raised after the step in which the joint broke.
    Event<Joint2D*> jointBroken;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint2D() = default;

    template <class V> void BaseFields(V& v) {
        v("connectedBody", connectedBody_);
        v("enableCollision", enableCollision_);
        v("breakForce", breakForce_);
        v("breakTorque", breakTorque_);
        v("breakAction", breakAction_);
    }

    virtual const char* kindName() const = 0;
    // Makes the Box2D joint between `connected` (the world's ground body when there is no
    // connected body) and the owner. Called before a step, with both bodies in place.
    virtual b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* owner) = 0;
    // Something the Box2D joint was built from changed: rebuild it before the next step.
    void Rebuild();
    b2Joint* joint() const { return joint_; }
    // The connected body as authored (null: the world).
    bool hasConnectedBody() const { return connectedBody_.get() != nullptr; }

private:
    friend class PhysicsWorld2D;

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    JointBreakAction2D breakAction_ = JointBreakAction2D::Destroy;

    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool broken_ = false;     // broken and let go; stays so until enabled again
    bool reported_ = false;   // a missing body was logged
};

// Joints placed by an anchor on the owner and one on the connected body.
class AnchoredJoint2D : public Joint2D {
public:
    // In the owner's local space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    // In the connected body's local space, or world space without one.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    // On: the connected anchor is placed where the anchor is when the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);

protected:
    template <class V> void AnchorFields(V& v) {
        BaseFields(v);
        v("anchor", anchor_);
        v("connectedAnchor", connectedAnchor_);
        v("autoConfigureConnectedAnchor", autoConfigure_);
    }
    // The two anchors in world space; with autoConfigure, also updates connectedAnchor. False
    // (logged) when one is out of the physics range: the joint is then not made.
    bool WorldAnchors(Vector2& ownerWorld, Vector2& connectedWorld);

private:
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
};

}  // namespace engine
