/*
 * Ties each physics component class to the string it is registered under, with one Register call
 * per class.
 */
#include "engine/physics/register_physics.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/physics/target_joint_2d.h"
#include "engine/scene/component_registry.h"

namespace engine {

// The strings are what scene files hold, so a renamed class must keep its string; changing a
// string would cut off scenes saved under the old one.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<CapsuleCollider2D>("CapsuleCollider2D");
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D");
    ComponentRegistry::Register<FixedJoint2D>("FixedJoint2D");
    ComponentRegistry::Register<DistanceJoint2D>("DistanceJoint2D");
    ComponentRegistry::Register<HingeJoint2D>("HingeJoint2D");
    ComponentRegistry::Register<SpringJoint2D>("SpringJoint2D");
    ComponentRegistry::Register<SliderJoint2D>("SliderJoint2D");
    ComponentRegistry::Register<TargetJoint2D>("TargetJoint2D");
    // For the 3D colliders the string is not the class name: BoxCollider3D goes in as
    // "BoxCollider" and SphereCollider3D as "SphereCollider", so copying the class name here would
    // leave those scene entries unmatched.
    ComponentRegistry::Register<BoxCollider3D>("BoxCollider");
    ComponentRegistry::Register<SphereCollider3D>("SphereCollider");
}

}  // namespace engine
