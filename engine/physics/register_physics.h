#pragma once
// Registers the physics components with the component registry, under the names scene files
// use: Rigidbody2D, BoxCollider2D, CircleCollider2D, CapsuleCollider2D, PolygonCollider2D,
// EdgeCollider2D, FixedJoint2D, DistanceJoint2D, HingeJoint2D, SpringJoint2D, SliderJoint2D,
// TargetJoint2D, and the 3D ray colliders BoxCollider and SphereCollider.
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
