/*
 * Gives bodies, colliders and joints good and bad values through scene text, component copies and
 * direct setters, then checks what they keep, what is logged and that frames still run. Bad
 * numbers are stopped at two stages. One too large for its type is a field error while the scene
 * is read, and the field keeps its default; one that fits the type but not Box2D is refused by the
 * component that owns it. Errors are counted per LogCapture, so where a capture is opened decides
 * what a count covers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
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
        // Scene text names components by type, so the physics types are registered before a test
        // loads any.
        RegisterPhysicsComponents();
    }
};

TEST_F(PhysicsFields, SceneFilesAuthorBodiesCollidersAndJoints) {
    LogCapture log;
    // The hinge on "a" refers to "b", which comes later in the text, so references have to be
    // resolved after the objects exist. The reference names an object, and the field ends up with
    // that object's Rigidbody2D.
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
    // An assertion, not an expectation: the lines below index roots and must not run if loading
    // came up short.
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
    // The object is at {0, 2} and the box is 6 by 3 with offset -1, so it spans x from -4 to 2 and
    // y from 0.5 to 3.5. The point is inside only because of the offset; without it the box would
    // begin at x = -3.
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
    // The capture is opened after the originals are built, so the count at the end covers the
    // copying alone.
    LogCapture log;
    auto* copy = static_cast<BoxCollider2D*>(GetCopyOf(GameObject::Create("Copy"), *box));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->size(), (Vector2{2, 5}));
    EXPECT_EQ(copy->sharedMaterial()->bounciness, 0.5f);
    // The hinge goes onto the object that already has the copied box, so both copies end up side
    // by side.
    auto* hingeCopy = static_cast<HingeJoint2D*>(GetCopyOf(copy->gameObject(), *hinge));
    EXPECT_EQ(hingeCopy->breakForce(), Joint2D::kUnbreakable);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PhysicsFields, NumbersBeyondTheirTypeAreFieldErrorsThatKeepTheDefaults) {
    LogCapture log;
    // 4294967296 is 2^32 and 1e39 is beyond the largest float, about 3.4e38. Cut to 32 bits, the
    // bodyType 4294967297 would become 1, which is Kinematic, so the check for Dynamic below shows
    // that it was refused and not wrapped. The layer would wrap to 0, its default, so there the
    // logged error is the proof.
    auto roots = LoadSceneText(R"({"name": "t", "objects": [
      {"name": "Crate", "layer": 4294967296,
       "transform": {"position": [1e39, 2, 0], "rotation": -1e39, "scale": {"x": 1e300}},
       "components": [
         {"type": "Rigidbody2D", "fields": {"bodyType": 4294967297, "gravityScale": 1e39, "mass": 3,
                                            "drag": -3.5e38}},
         {"type": "BoxCollider2D", "fields": {"size": {"x": 2, "y": 1e39}}}]}
    ]})");
    ASSERT_EQ(roots.size(), 1u);
    for (const char* error : {"'position' has the wrong type", "'rotation' must be a finite number",
                              "'scale' has the wrong type", "field 'layer'", "field 'bodyType'",
                              "field 'gravityScale'", "field 'drag'", "field 'size'"})
        EXPECT_TRUE(log.Contains(LogType::Error, error)) << error;
    GameObject* crate = roots[0];
    EXPECT_EQ(crate->layer(), 0);
    EXPECT_EQ(crate->transform()->localPosition(), (Vector3{0, 0, 0}));  // a bad vector is kept whole
    EXPECT_EQ(crate->transform()->localScale(), (Vector3{1, 1, 1}));
    auto* body = crate->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->gravityScale(), 1.f);
    EXPECT_EQ(body->mass(), 3.f);  // the good fields next to the bad ones still read
    // The good x of 2 is dropped along with the bad y: a vector field is taken whole or not at
    // all.
    EXPECT_EQ(crate->GetComponent<BoxCollider2D>()->size(), (Vector2{1, 1}));
    Step(5);  // and the physics library gets nothing it would abort on
    EXPECT_TRUE(std::isfinite(crate->transform()->position().y));
}

TEST_F(PhysicsFields, PosesSpeedsAndSizesOutOfRangeNeverReachThePhysicsLibrary) {
    LogCapture log;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    GameObject* lost = GameObject::Create("Lost");
    // The bad position is set before the body is added, so it is the creation of the body that has
    // to cope with it.
    lost->transform()->SetPosition({nan, 0, 0});
    lost->AddComponent<BoxCollider2D>();
    auto* body = lost->AddComponent<Rigidbody2D>();
    EXPECT_TRUE(log.Contains(LogType::Error, "Rigidbody2D on 'Lost': its position or rotation is not a number"));
    EXPECT_EQ(body->position(), (Vector2{0, 0}));  // created at the origin

    GameObject* runaway = GameObject::Create("Runaway");
    runaway->transform()->SetPosition({1, 1, 0});
    auto* fast = runaway->AddComponent<Rigidbody2D>();
    runaway->AddComponent<CircleCollider2D>();
    fast->SetVelocity({3e38f, 0});
    fast->SetVelocity({inf, 0});
    fast->SetAngularVelocity(nan);
    // One error belongs to Lost. The other one covers all three calls on Runaway.
    EXPECT_EQ(log.Count(LogType::Error), 2);  // the body's first refusal only, then silence
    EXPECT_TRUE(log.Contains(LogType::Error, "Rigidbody2D on 'Runaway': a velocity that is not a number"));
    Step();
    runaway->transform()->SetPosition({-inf, 1, 0});  // moved by hand to nowhere: the body stays
    Step();
    // The earlier velocity error does not silence this one: a bad pose is reported separately for
    // the same body.
    EXPECT_TRUE(log.Contains(LogType::Error, "Rigidbody2D on 'Runaway': its position or rotation"));
    EXPECT_TRUE(std::isfinite(fast->position().x));

    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetLocalScale({1e30f, 1, 1});  // finite, but its corners would square to infinity
    wall->AddComponent<BoxCollider2D>();
    Step(3);
    EXPECT_TRUE(log.Contains(LogType::Error, "BoxCollider2D on 'Wall' has a size or offset that is not a number or out of range"));
    // The wall has already logged an error for its size, and its bad position is still reported
    // with a message of its own.
    wall->transform()->SetPosition({0, inf, 0});
    Step();
    EXPECT_TRUE(log.Contains(LogType::Error, "BoxCollider2D on 'Wall': its position or rotation"));

    GameObject* door = GameObject::Create("Door");
    door->transform()->SetPosition({3e38f, 0, 0});
    door->AddComponent<Rigidbody2D>();
    auto* hinge = door->AddComponent<HingeJoint2D>();
    // Position and anchor each fit in a float, but their sum of 6e38 does not, so the check has to
    // look at the world point and not just at the two inputs.
    hinge->SetAnchor({3e38f, 0});  // finite, but the world point is not
    Step(2);
    EXPECT_TRUE(log.Contains(LogType::Error, "HingeJoint2D on 'Door': an anchor is not a number or out of range"));
}

// Box2D aborts on a negative damping: a drag, gravity scale or mass from a file that it cannot take
// is logged once and replaced, and setters refuse them the same way.
TEST_F(PhysicsFields, DragsAndScalesBox2DCannotTakeAreReplacedBeforeTheBodyIsBuilt) {
    LogCapture log;
    // 1e38 fits in a float, so the gravity scale passes the field reader and is left to the body
    // to refuse. Three of the four values are bad, yet one error is logged, and it names the drag.
    auto roots = LoadSceneText(R"({"name": "t", "objects": [
      {"name": "Crate", "components": [
         {"type": "Rigidbody2D", "fields": {"drag": -0.1, "angularDrag": -5, "gravityScale": 1e38, "mass": 2}},
         {"type": "BoxCollider2D"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* body = roots[0]->GetComponent<Rigidbody2D>();
    EXPECT_EQ(log.Count(LogType::Error), 1);  // the body's first refusal only
    EXPECT_TRUE(log.Contains(LogType::Error, "Rigidbody2D on 'Crate': a drag that is not a number or out of range"));
    // The replacements are the neutral values: no damping, and normal gravity.
    EXPECT_EQ(body->drag(), 0.f);
    EXPECT_EQ(body->angularDrag(), 0.f);
    EXPECT_EQ(body->gravityScale(), 1.f);
    EXPECT_EQ(body->mass(), 2.f);
    body->SetDrag(-1);
    body->SetAngularDrag(std::numeric_limits<float>::quiet_NaN());
    body->SetGravityScale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(body->drag(), 0.f);
    EXPECT_EQ(body->angularDrag(), 0.f);
    EXPECT_EQ(body->gravityScale(), 1.f);
    // Earlier refusals do not block the setter; a value in range is still taken.
    body->SetDrag(0.5f);
    EXPECT_EQ(body->drag(), 0.5f);
    Step(3);
    EXPECT_TRUE(std::isfinite(body->position().y));
}

// Box2D centres a body's inertia in floats and aborts when nothing is left: a shape far from its
// body for its size is refused with an error, and shapes beyond the shape bound too.
TEST_F(PhysicsFields, ShapesBox2DCannotHoldAreRefusedOncePerCollider) {
    // One body with one collider. The text names the case when a check fails, capsule picks the
    // collider type, and kept says whether the collider should end up with a shape.
    struct Case {
        const char* what;
        Vector2 size, offset;
        bool capsule, autoMass, kept;
    };
    // A unit box has an inertia of 1/6 per unit of mass about its centre. At 10000 units out the
    // distance adds 1e8, where neighbouring floats are 8 apart, so the 1/6 is lost and nothing is
    // left after centring. At 20 units out it adds 400, and the 1/6 survives.
    const Case cases[] = {
        {"a speck far out", {0.001f, 0.001f}, {100, 0}, false, true, false},
        {"a crate far out", {1, 1}, {10000, 0}, false, false, false},
        {"a capsule far out", {1, 2}, {0, 10000}, true, true, false},
        {"a box beyond the bound", {1, 1}, {2e5f, 0}, false, true, false},
        {"a box too large", {3e5f, 1}, {0, 0}, false, true, false},
        {"a box off to one side", {1, 1}, {20, 0}, false, true, true},
        {"a capsule on a long arm", {0.5f, 1}, {0, 30}, true, false, true},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that the error count starts from zero.
        LogCapture log;
        GameObject* o = GameObject::Create("Thing");
        auto* body = o->AddComponent<Rigidbody2D>();
        // The far crate is refused with automatic mass off as well, so the check cannot depend on
        // that setting.
        body->SetUseAutoMass(c.autoMass);
        Collider2D* collider;
        if (c.capsule) {
            auto* capsule = o->AddComponent<CapsuleCollider2D>();
            capsule->SetSize(c.size);
            collider = capsule;
        } else {
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize(c.size);
            collider = box;
        }
        // Size and offset are both in place before the first frame, so the frames below judge the
        // final shape.
        collider->SetOffset(c.offset);
        Step(3);
        EXPECT_EQ(collider->shapeCount() > 0, c.kept) << c.what;
        // Three frames have run, so a refusal repeated on each would show up here as 3.
        EXPECT_EQ(log.Count(LogType::Error), c.kept ? 0 : 1) << c.what;
        // Switching the type must not bring a refused shape back in a form that Box2D aborts on,
        // so the body goes through both changes and one more frame.
        body->SetBodyType(RigidbodyType2D::Kinematic);  // and back, as scenes switch them
        body->SetBodyType(RigidbodyType2D::Dynamic);
        Step();
        EXPECT_TRUE(std::isfinite(o->transform()->position().y)) << c.what;
        // Removed at once, so that the next case does not share the world with this body.
        DestroyNow(o);
    }
}

// So far out that the end of a short ray rounds back onto its start: no ray, no hit.
TEST_F(PhysicsFields, ARayOfNoLengthAfterRoundingHitsNothing) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    Step();
    EXPECT_EQ(Physics2D::Raycast({1e13f, 0}, {0, -1}, 0.5f).collider, nullptr);
    // Near 1e13 neighbouring floats are 2^20, over a million, apart. Adding 0.25 changes nothing,
    // and both ends are the same point.
    EXPECT_EQ(Physics2D::Linecast({1e13f, 5}, {1e13f + 0.25f, 5}).collider, nullptr);
    // An ordinary ray still hits, so the empty results above do not come from a missing collider.
    EXPECT_EQ(Physics2D::Raycast({0, 3}, {0, -1}, 10).collider, ground->GetComponent<BoxCollider2D>());
}

}  // namespace
}  // namespace engine::test
