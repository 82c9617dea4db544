/*
 * Checks the collision and trigger calls that objects receive. The fixture lays a static ground
 * and Crate puts a dynamic box on it; a ContactLog on each side keeps the calls as text, with the
 * collision records in a list of their own. Tests step the simulation, change body type, layer,
 * matrix or ignored pairs in the middle of a contact, and compare the log with the expected order.
 * The last two make handlers that rebuild shapes or throw, which must not spoil what others
 * receive.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_2d.h"
#include "engine/scene/build_settings.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// Tests change the global matrix; put it back whatever happens.
struct MatrixRestore {
    // Runs when the test's scope is left, after a failed ASSERT too. Only these two pairs are put
    // back, so a test that switches off another pair has to add it here.
    ~MatrixRestore() {
        BuildSettings::SetLayersCollide(8, 9, true);
        BuildSettings::SetLayersCollide(7, 9, true);
    }
};

class CollisionContacts : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // With its centre at -0.5 and a height of 1 the top lies at y = 0, so a crate of height 1
        // rests on it at y = 0.5. It has no body and is therefore static.
        ground = Object("Ground", {0, -0.5f}, 9);
        groundCollider = Box(ground, {20, 1});
        groundLog = Log(ground);
    }
    // A crate resting on the ground (or dropped from the height).
    GameObject* Crate(float y = 0.5f, int layer = 8) {
        // The members follow the latest crate only; a second call would lose the first one's log.
        GameObject* o = Object("Crate", {0, y}, layer);
        crateBody = Body(o, RigidbodyType2D::Dynamic);
        crateCollider = Box(o, {1, 1});
        crateLog = Log(o);
        return o;
    }
    GameObject* ground = nullptr;
    BoxCollider2D *groundCollider = nullptr, *crateCollider = nullptr;
    Rigidbody2D* crateBody = nullptr;
    ContactLog *groundLog = nullptr, *crateLog = nullptr;
};

TEST_F(CollisionContacts, LandingGivesEnterThenStaysWithARecordForEachSide) {
    GameObject* crate = Crate(2.f);
    // Steps until the first call arrives. The limit turns a crate that never lands into a failed
    // ASSERT below instead of an endless loop.
    for (int i = 0; i < 100 && crateLog->calls.empty(); ++i) Steps(1);
    Steps(2);
    ASSERT_GE(crateLog->calls.size(), 3u);
    EXPECT_EQ(crateLog->calls[0], "collision enter Ground");
    EXPECT_EQ(crateLog->calls[1], "collision stay Ground");
    EXPECT_EQ(groundLog->calls[0], "collision enter Crate");

    // In a record the plain fields name the party that was met, and those with "other" the
    // receiver's own side. The ground has no body, so the rigidbody met by the crate is null.
    const Collision2D& onCrate = crateLog->collisions[0];
    EXPECT_EQ(onCrate.collider, groundCollider);
    EXPECT_EQ(onCrate.otherCollider, crateCollider);
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    EXPECT_EQ(onCrate.otherRigidbody, crateBody);
    EXPECT_EQ(onCrate.gameObject(), ground);
    ASSERT_GT(onCrate.contactCount(), 0);
    EXPECT_NEAR(onCrate.contacts()[0].normal.y, 1.f, 1e-4f);  // from the ground towards the crate
    EXPECT_NEAR(onCrate.contacts()[0].point.y, 0.f, 0.05f);
    EXPECT_GT(onCrate.relativeVelocity.y, 1.f);  // the ground's velocity minus the falling crate's

    // The same contact seen from the ground: the parties are swapped, and the normal and the
    // relative velocity change sign.
    const Collision2D& onGround = groundLog->collisions[0];
    EXPECT_EQ(onGround.collider, crateCollider);
    EXPECT_NEAR(onGround.contacts()[0].normal.y, -1.f, 1e-4f);
    EXPECT_LT(onGround.relativeVelocity.y, -1.f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(CollisionContacts, SwitchingKinematicAndBackMidContact) {
    Crate();
    GameObject* zone = Object("Zone", {0, 0.5f});
    Box(zone, {3, 3}, true);
    Steps(2);
    crateBody->SetBodyType(RigidbodyType2D::Kinematic);
    Steps(2);
    crateBody->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(1);
    // Kinematic against static makes no collision; the engine's trigger test goes on regardless.
    EXPECT_EQ(crateLog->calls, (Calls{"trigger enter Zone", "collision enter Ground",                     // step 1
                                      "trigger stay Zone", "collision stay Ground",                       // step 2
                                      "collision exit Ground", "trigger stay Zone",                       // kinematic
                                      "trigger stay Zone",                                                //
                                      "collision enter Ground", "trigger stay Zone"}));                   // dynamic
    // Trigger calls add no record, so index 2 is the exit, after one enter and one stay.
    EXPECT_EQ(crateLog->collisions[2].contactCount(), 0);  // an exit carries no points
}

TEST_F(CollisionContacts, LayerMatrixLetsBodiesPassAndTriggersIgnoreThem) {
    MatrixRestore restore;
    // Set before the crate exists, so no contact is ever made. The zone is on layer 9 as well, to
    // show that triggers obey the matrix too.
    BuildSettings::SetLayersCollide(8, 9, false);
    GameObject* zone = Object("Zone", {0, 0}, 9);
    Box(zone, {3, 3}, true);
    GameObject* crate = Crate(0.5f, 8);
    Steps(30);
    EXPECT_TRUE(crateLog->calls.empty());
    // In 30 steps, or 0.6 s, the crate falls about 1.8, enough to take its centre below that of
    // the ground.
    EXPECT_LT(crate->transform()->position().y, -0.5f);  // fell through the ground
    BuildSettings::SetLayersCollide(8, 9, true);  // (Box2D looks again once the crate moves)

    // Put back by hand with its speed removed, the crate meets both anew, and each contact begins
    // with an enter.
    crate->transform()->SetPosition({0, 0.5f, 0});
    crateBody->SetVelocity({0, 0});
    Steps(1);
    EXPECT_EQ(crateLog->calls, (Calls{"trigger enter Zone", "collision enter Ground"}));
}

TEST_F(CollisionContacts, ChangingTheLayerAtRunTimeRefilters) {
    MatrixRestore restore;
    GameObject* crate = Crate(0.5f, 8);
    Steps(2);
    BuildSettings::SetLayersCollide(7, 9, false);
    // The contact already exists at this point. The new layer must be checked against the matrix
    // again, and the contact ended with an exit, without the crate being moved or made anew.
    crate->SetLayer(7);
    Steps(1);
    EXPECT_EQ(crateLog->calls.back(), "collision exit Ground");
}

TEST_F(CollisionContacts, IgnoreCollisionSeparatesAPairAndKeepsOthers) {
    GameObject* crate = Crate();
    GameObject* other = Object("Other", {3, 0.5f});
    Body(other, RigidbodyType2D::Dynamic);
    Box(other, {1, 1});
    Steps(2);
    Physics2D::IgnoreCollision(crateCollider, groundCollider);
    // Asked with the two colliders swapped: an ignored pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(groundCollider, crateCollider));
    Steps(20);
    // One exit for the whole fall, not one for each step that the pair stays ignored.
    EXPECT_EQ(crateLog->Count("collision exit Ground"), 1);
    EXPECT_LT(crate->transform()->position().y, 0.f);
    EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.05f);
    // Queries still see both.
    Collider2D* found[4];
    // The centre of the crate is now inside the ground, so the point lies in both boxes. Ignoring
    // a pair stops their contacts but hides neither from queries.
    EXPECT_EQ(Physics2D::OverlapPoint(crate->transform()->position().xy(), found), 2);
    Physics2D::IgnoreCollision(crateCollider, groundCollider, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(groundCollider, crateCollider));
}

TEST_F(CollisionContacts, SimulatedOffLeavesWithoutExitAndComesBackWithEnter) {
    Crate();
    Steps(1);
    crateBody->SetSimulated(false);
    Steps(3);
    // Switching simulation off ends the contact silently, with no exit and no further stay.
    EXPECT_EQ(crateLog->calls, (Calls{"collision enter Ground"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
    crateBody->SetSimulated(true);
    Steps(1);
    // Two enters follow each other with no exit between, so a handler that counts contacts by
    // pairing the two calls would be one too high here.
    EXPECT_EQ(crateLog->calls, (Calls{"collision enter Ground", "collision enter Ground"}));
}

TEST_F(CollisionContacts, ContactPointsSurviveHandlersThatRebuildShapes) {
    // The first crate's handler rebuilds both crates' shapes (their Box2D contacts go) before the
    // points are read, its own and the second crate's.
    struct Rebuilder : Component {
        std::vector<BoxCollider2D*> boxes;
        // No real count is negative, so the check for 2 below also shows that the handler ran.
        int points = -1;
        void OnCollisionStay2D(const Collision2D& c) override {
            // A tiny growth is enough to change the size, and syncing right after it applies the
            // change while contacts are still being reported.
            for (BoxCollider2D* b : boxes) b->SetSize(b->size() * 1.001f);
            Physics2D::SyncTransforms();
            points = c.contactCount();
        }
    };
    GameObject* first = Object("First", {0, 0.5f});
    Body(first, RigidbodyType2D::Dynamic);
    BoxCollider2D* firstBox = Box(first, {1, 1});
    GameObject* second = Object("Second", {3, 0.5f});
    Body(second, RigidbodyType2D::Dynamic);
    BoxCollider2D* secondBox = Box(second, {1, 1});
    ContactLog* secondLog = Log(second);
    // The enter calls are spent here, before the rebuilder is added, so the next step brings the
    // stay it handles.
    Steps(1);
    auto* rebuilder = first->AddComponent<Rebuilder>();
    rebuilder->boxes = {firstBox, secondBox};
    Steps(1);
    EXPECT_EQ(rebuilder->points, 2);
    ASSERT_EQ(secondLog->collisions.size(), 2u);
    const Collision2D& stay = secondLog->collisions[1];
    // A box lying flat touches at two points. Both must still be there, although the first crate's
    // handler has replaced the shapes, so a record has to hold its own points.
    ASSERT_EQ(stay.contactCount(), 2);
    EXPECT_NEAR(stay.GetContact(0).normal.y, 1, 1e-4f);
    EXPECT_NEAR(stay.GetContact(0).point.y, 0, 0.05f);
}

TEST_F(CollisionContacts, ExceptionInAHandlerIsLoggedAndTheOtherSideStillHears) {
    struct Throws : Component {
        void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
    };
    Crate();
    // The throwing handler is on the ground, so the crate's log shows whether the other side of
    // the same contact is still told.
    ground->AddComponent<Throws>();
    LogCapture log;
    Steps(1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
    EXPECT_EQ(crateLog->calls, (Calls{"collision enter Ground"}));
}

}  // namespace
}  // namespace engine::test
