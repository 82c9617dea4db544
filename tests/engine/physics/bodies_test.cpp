/*
 * Runs small 2D scenes and checks how bodies, colliders and transforms act on each other. The
 * helpers of the fixture make an object and give it a body or a box, Steps advances the
 * simulation, and the results are read from the transform, the body or a point query. Several
 * checks have no step before them on purpose: the attachment of a collider and the place where
 * queries find it must be right at once.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::test {
namespace {

class Bodies : public PhysicsTest {};

TEST_F(Bodies, FallingWritesXYAndTurnBackAndKeepsZ) {
    GameObject* o = Object("Ball", {1, 10});
    // Physics works in x and y alone; this depth has to survive when the result is written back.
    o->transform()->SetPosition({1, 10, 3});
    Rigidbody2D* body = Body(o, RigidbodyType2D::Dynamic);
    o->AddComponent<CircleCollider2D>();
    body->SetAngularVelocity(90);
    // Without drag, 90 degrees a second for one second makes a turn of 90.
    body->SetAngularDrag(0);
    Steps(50);  // one second
    Vector3 p = o->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    // The exact fall is 4.905. Stepping 50 times by 0.02 s falls about 0.1 further, which the
    // tolerance allows for.
    EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(p.z, 3);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 90, 0.5f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(body->rotation(), 90, 0.5f);
}

TEST_F(Bodies, GravityAndItsScale) {
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.81f}));
    Rigidbody2D* light = Body(Object("Light", {0, 0}), RigidbodyType2D::Dynamic, 0);
    Rigidbody2D* heavy = Body(Object("Heavy", {5, 0}), RigidbodyType2D::Dynamic, 5);
    Physics2D::SetGravity({0, -1});
    Steps(50);
    EXPECT_EQ(light->velocity(), Vector2{});
    // Gravity of -1 times the scale 5, over one second.
    EXPECT_NEAR(heavy->velocity().y, -5, 0.01f);
}

TEST_F(Bodies, KinematicMovePositionSweepsAndPushesDynamicBodies) {
    GameObject* pusher = Object("Pusher", {0, 0});
    Rigidbody2D* body = Body(pusher, RigidbodyType2D::Kinematic);
    Box(pusher, {1, 1});
    GameObject* crate = Object("Crate", {1.2f, 0});
    Body(crate, RigidbodyType2D::Dynamic, 0);
    Box(crate, {1, 1});
    // Moves by 0.04 a step, to x = 1 after 25 steps.
    for (int i = 1; i <= 25; ++i) {
        body->MovePosition({0.04f * i, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1, 1e-3f);
    EXPECT_EQ(body->velocity(), Vector2{});  // its own velocity stays
    // The front of the pusher ends at 1.5, so a crate of half width 0.5 has to end near 2; it
    // started at 1.2.
    EXPECT_GT(crate->transform()->position().x, 1.9f);
}

TEST_F(Bodies, FreezeRotationAndMass) {
    GameObject* o = Object("Block", {0, 0});
    Rigidbody2D* body = Body(o, RigidbodyType2D::Dynamic, 0);
    Box(o, {2, 2});
    body->SetMass(4);
    body->AddForce({8, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, by 8 / 4 = 2, with no step needed.
    EXPECT_NEAR(body->velocity().x, 2, 1e-4f);
    body->SetFreezeRotation(true);
    // Pushes one unit beside the centre, which would spin the block if its rotation were free.
    body->AddForceAtPosition({0, 10}, {1, 0}, ForceMode2D::Impulse);
    Steps(5);
    EXPECT_EQ(body->angularVelocity(), 0);
    EXPECT_EQ(o->transform()->eulerAngles().z, 0);
    EXPECT_EQ(body->mass(), 4);
}

TEST_F(Bodies, ChildCollidersMoveWithTheBodyAndFollowAFlip) {
    GameObject* o = Object("Walker", {0, 0});
    Body(o, RigidbodyType2D::Kinematic);
    GameObject* hand = Object("Hand", {0, 0});
    hand->transform()->SetParent(o->transform(), false);
    hand->transform()->SetLocalPosition({2, 0, 0});
    BoxCollider2D* handBox = Box(hand, {0.5f, 0.5f});
    EXPECT_EQ(handBox->attachedRigidbody(), o->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), handBox);
    o->transform()->SetLocalScale({-1, 1, 1});  // turns to face left
    // No step lies between the flip and the query, so queries must take in changed transforms
    // themselves.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), handBox);
    hand->transform()->SetParent(nullptr);  // let go: static on its own
    EXPECT_EQ(handBox->attachedRigidbody(), nullptr);
    // Letting go keeps the world pose, so the box is still found where the flip had put it.
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), handBox);
}

TEST_F(Bodies, AddingOrRemovingABodyRehomesItsColliders) {
    GameObject* o = Object("Crate", {0, 5});
    BoxCollider2D* box = Box(o, {1, 1});
    // A collider without a body is static, so gravity does not move it.
    Steps(5);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(o->transform()->position().y, 5);
    Rigidbody2D* body = Body(o, RigidbodyType2D::Dynamic);
    // The collider was there first and is taken over as soon as the body is added.
    EXPECT_EQ(box->attachedRigidbody(), body);
    Steps(5);
    EXPECT_LT(o->transform()->position().y, 5);
    DestroyNow(body);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // Without its body the box is static again and stays at the place it had fallen to.
    EXPECT_EQ(Physics2D::OverlapPoint(o->transform()->position().xy()), box);
}

}  // namespace
}  // namespace engine::test
