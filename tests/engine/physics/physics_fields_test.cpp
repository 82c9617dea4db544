#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/register_physics.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/component_registry.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

class PhysicsFields : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPhysicsComponents();
    }
};

TEST_F(PhysicsFields, SceneFilesAuthorBodiesCollidersAndJoints) {
    LogCapture log;
    auto roots = LoadSceneText(R"({"name": "t", "objects": [
      {"id": "a", "name": "Seesaw", "transform": {"position": [0, 2, 0]},
       "components": [
         {"type": "Rigidbody2D", "fields": {"bodyType": 1, "gravityScale": 0.5, "mass": 3,
                                            "freezeRotation": true, "material": {"friction": 0.1}}},
         {"type": "BoxCollider2D", "fields": {"size": {"x": 6, "y": 3}, "offset": {"x": -1, "y": 0},
                                              "isTrigger": true}},
         {"type": "HingeJoint2D", "fields": {"useLimits": true, "limits": {"min": -15, "max": 15},
                                             "motor": {"motorSpeed": 30, "maxMotorTorque": 5},
                                             "connectedBody": {"$ref": "b"}}}]},
      {"id": "b", "name": "Post", "transform": {"position": [0, 0, 0]},
       "components": [
         {"type": "Rigidbody2D", "fields": {"bodyType": 2}},
         {"type": "PolygonCollider2D", "fields": {"points": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}]}}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    auto* body = roots[0]->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->gravityScale(), 0.5f);
    EXPECT_EQ(body->mass(), 3);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_NEAR(body->sharedMaterial()->friction, 0.1f, 1e-6f);
    auto* box = roots[0]->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), (Vector2{6, 3}));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->TypeName(), "BoxCollider2D");
    EXPECT_NEAR(box->friction(), 0.1f, 1e-6f);  // from the body's material
    auto* hinge = roots[0]->GetComponent<HingeJoint2D>();
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_EQ(hinge->limits().min, -15);
    EXPECT_EQ(hinge->motor().motorSpeed, 30);
    EXPECT_EQ(hinge->connectedBody(), roots[1]->GetComponent<Rigidbody2D>());
    EXPECT_EQ(roots[1]->GetComponent<PolygonCollider2D>()->pointCount(), 3);
    EXPECT_EQ(Physics2D::OverlapPoint({-3.5f, 3}), box);
    Step(2, 0.02f);
    EXPECT_TRUE(hinge->holding());
}

TEST_F(PhysicsFields, CopiesKeepTheAuthoredValues) {
    GameObject* o = GameObject::Create("Original");
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({2, 5});
    box->SetSharedMaterial(PhysicsMaterial2D{0.9f, 0.5f});
    auto* hinge = o->AddComponent<HingeJoint2D>();
    hinge->SetBreakForce(Joint2D::kUnbreakable);
    LogCapture log;
    auto* copy = static_cast<BoxCollider2D*>(GetCopyOf(GameObject::Create("Copy"), *box));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->size(), (Vector2{2, 5}));
    EXPECT_EQ(copy->sharedMaterial()->bounciness, 0.5f);
    auto* hingeCopy = static_cast<HingeJoint2D*>(GetCopyOf(copy->gameObject(), *hinge));
    EXPECT_EQ(hingeCopy->breakForce(), Joint2D::kUnbreakable);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace engine::test
