/*
 * Asks the physics world for overlaps, ray hits and pointer hits against three colliders in a row,
 * and checks which are found, in what order and with what numbers. Overlaps come back in creation
 * order and rays in order of distance, and a buffer that is too small keeps the first of that
 * order. No test here runs a frame: each query has to see the current transforms and switches by
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::test {
namespace {

// Along the x axis, in creation order: a solid box, a trigger circle (layer 1), a box on a body.
class Queries : public PhysicsTest {
protected:
    // The shapes span x from -1 to 1, 2 to 4 and 5 to 7, with gaps of 1 between them. The order of
    // creation matters, because the overlap tests expect it in their results.
    void SetUp() override {
        PhysicsTest::SetUp();
        a = Box(Object("A", {0, 0}), {2, 2});
        GameObject* bo = Object("B", {3, 0}, 1);
        b = bo->AddComponent<CircleCollider2D>();
        b->SetRadius(1);
        b->SetIsTrigger(true);
        GameObject* co = Object("C", {6, 0});
        Body(co, RigidbodyType2D::Kinematic);
        c = Box(co, {2, 2});
    }
    // Every layer bit except bit 1, the layer of the trigger circle.
    static constexpr uint32_t kNoLayer1 = ~(1u << 1);
    BoxCollider2D* a = nullptr;
    CircleCollider2D* b = nullptr;
    BoxCollider2D* c = nullptr;
};

TEST_F(Queries, OverlapPointReportsTriggersAndHonoursTheMask) {
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), a);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, kNoLayer1), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 5}), nullptr);
    EXPECT_TRUE(a->OverlapPoint({0.9f, -0.9f}));
    EXPECT_FALSE(a->OverlapPoint({1.1f, 0}));
}

TEST_F(Queries, OverlapsListInCreationOrderAndAFullBufferKeepsTheFirst) {
    Collider2D* found[3] = {};
    // The circle covers x from 0.5 to 2.5, so it touches A and B and stays clear of C.
    ASSERT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 1, found), 2);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], b);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 1, found, kNoLayer1), 1);
    // The form without a buffer returns the first in creation order.
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 1), a);

    ASSERT_EQ(Physics2D::OverlapArea({10, 2}, {-2, -2}, found), 3);  // corners in any order
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], b);
    EXPECT_EQ(found[2], c);
    Collider2D* two[2] = {};
    // Three colliders match, but the result is the number written to the buffer, not the number
    // found.
    ASSERT_EQ(Physics2D::OverlapArea({-2, -2}, {10, 2}, two), 2);
    EXPECT_EQ(two[0], a);
    EXPECT_EQ(two[1], b);
}

TEST_F(Queries, OverlapBoxTurnsByItsAngle) {
    // A long thin box between A and C along y misses both; turned 90 degrees it reaches them.
    Collider2D* found[4] = {};
    // This box covers y from 1.5 to 4.5, above the top of the circle at y = 1.
    EXPECT_EQ(Physics2D::OverlapBox({3, 3}, {0.2f, 3}, 0, found), 0);
    // Turned by 90 degrees, the length of 10 lies along x from -2 to 8 and crosses all three
    // shapes.
    EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {0.2f, 10}, 90, found), 3);
    EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {0.2f, 10}, 90, found, kNoLayer1), 2);
}

TEST_F(Queries, RaycastFindsTheNearestWithPointNormalDistanceFraction) {
    // The direction has length 2 on purpose. The 20 is still measured in world units: the hit at x
    // = -1 is 4 away, a fraction of 4 / 20 = 0.2.
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {2, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, a);
    EXPECT_NEAR(hit.point.x, -1, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.2f, 1e-5f);
    EXPECT_EQ(hit.transform(), a->transform());
    // Three units reach x = -2, which is short of A's side at -1.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 3));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {-1, 0}));
    // From above the trigger, masked off: the ray goes through it.
    EXPECT_EQ(Physics2D::Raycast({3, 5}, {0, -1}).collider, b);
    EXPECT_FALSE(Physics2D::Raycast({3, 5}, {0, -1}, Physics2D::kUnlimited, kNoLayer1));
}

TEST_F(Queries, RaycastAllIsInDistanceOrderOneHitPerCollider) {
    RaycastHit2D hits[4];
    // Cast from the right, so that distance order is the reverse of creation order: C is hit after
    // 13 units, B after 16 and A after 19.
    ASSERT_EQ(Physics2D::RaycastAll({20, 0}, {-1, 0}, hits), 3);
    EXPECT_EQ(hits[0].collider, c);
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_EQ(hits[2].collider, a);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(Physics2D::RaycastAll({20, 0}, {-1, 0}, hits, Physics2D::kUnlimited, kNoLayer1), 2);
    EXPECT_EQ(hits[1].collider, a);
    RaycastHit2D nearest[1];
    // With room for one hit the nearest is kept, not the first one met or created.
    ASSERT_EQ(Physics2D::RaycastAll({20, 0}, {-1, 0}, nearest), 1);
    EXPECT_EQ(nearest[0].collider, c);
}

TEST_F(Queries, ACastStartingInsideHitsAtFractionZero) {
    RaycastHit2D hit = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, a);
    EXPECT_EQ(hit.fraction, 0);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-6f);
    // There is no surface at the start of the ray, so the normal points back against its
    // direction.
    EXPECT_NEAR(hit.normal.x, -1, 1e-6f);
    RaycastHit2D hits[4];
    ASSERT_EQ(Physics2D::RaycastAll({0.5f, 0}, {1, 0}, hits, 10), 3);
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_EQ(hits[1].collider, b);
}

TEST_F(Queries, LinecastsRunFromStartToEnd) {
    RaycastHit2D hit = Physics2D::Linecast({-5, 0}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, a);
    // A's side at x = -1 is 4 units along a line of length 5.
    EXPECT_NEAR(hit.fraction, 0.8f, 1e-5f);
    EXPECT_FALSE(Physics2D::Linecast({-5, 0}, {-2, 0}));
    EXPECT_FALSE(Physics2D::Linecast({-5, 5}, {10, 5}));
    RaycastHit2D hits[4];
    ASSERT_EQ(Physics2D::LinecastAll({-5, 0}, {10, 0}, hits), 3);
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_EQ(hits[2].collider, c);
    // The line ends at the centre of B, so B counts and C is not reached.
    EXPECT_EQ(Physics2D::LinecastAll({-5, 0}, {3, 0}, hits), 2);
}

TEST_F(Queries, AnUnlimitedRayReachesFarGround) {
    RaycastHit2D hit = Physics2D::Raycast({0, 5000}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, a);
    // The top of A is at y = 1, which leaves 4999 of the 5000 units.
    EXPECT_NEAR(hit.distance, 4999, 0.01f);
}

TEST_F(Queries, ZeroSizeBuffersReturnZero) {
    // Each query below would find something, so a 0 comes from the empty buffer and not from a
    // miss.
    std::span<Collider2D*> noColliders;
    std::span<RaycastHit2D> noHits;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, noColliders), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 5, noColliders), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {5, 5}, 0, noColliders), 0);
    EXPECT_EQ(Physics2D::OverlapArea({-5, -5}, {5, 5}, noColliders), 0);
    EXPECT_EQ(Physics2D::RaycastAll({-5, 0}, {1, 0}, noHits), 0);
    EXPECT_EQ(Physics2D::LinecastAll({-5, 0}, {5, 0}, noHits), 0);
    EXPECT_EQ(Physics2D::GetRayIntersectionAll(Ray({0, 0, -10}, {0, 0, 1}), noHits), 0);
}

TEST_F(Queries, MovedTransformsAreSeenAtOnce) {
    a->transform()->SetPosition({100, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({100, 0}), a);
    c->transform()->SetPosition({0, 50, 0});  // a body's object, moved by hand
    EXPECT_EQ(Physics2D::OverlapPoint({0, 50}), c);
    // The 2 by 2 box shrinks to a half width of 0.1, so 100.05 is inside and 100.5 no longer is.
    a->transform()->SetLocalScale({0.1f, 0.1f, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({100.5f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({100.05f, 0}), a);
}

TEST_F(Queries, NewAndSwitchedOffCollidersAtOnce) {
    GameObject* d = Object("D", {0, 20});
    BoxCollider2D* dc = Box(d, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 20}), dc);
    dc->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 20}), nullptr);
    // The collider is switched on again, but its object is inactive, and that alone keeps it out
    // of the results.
    d->SetActive(false);
    dc->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 20}), nullptr);
}

TEST_F(Queries, EdgesMeetRaysButContainNothing) {
    auto* edge = Object("Edge", {0, -10})->AddComponent<EdgeCollider2D>();
    Vector2 points[] = {{-5, 0}, {5, 0}};
    edge->SetPoints(points);
    // The ray starts at y = -5, below A, so nothing but the edge is in its way.
    EXPECT_EQ(Physics2D::Raycast({0, -5}, {0, -1}).collider, edge);
    EXPECT_EQ(Physics2D::Raycast({0, -15}, {0, 1}).collider, edge);  // from below too
    EXPECT_EQ(Physics2D::OverlapPoint({0, -10}), nullptr);
    Collider2D* found[2];
    // A line has no area to hold a point, but a circle with a radius can touch it.
    EXPECT_EQ(Physics2D::OverlapCircle({0, -10}, 0.5f, found), 1);
}

TEST_F(Queries, PointerRayMeetsCollidersAtTheirDepthNearestFirst) {
    GameObject* front = Object("Front", {6, 0});
    // Object places things at z = 0, so the depth is set here. Front then lies at z = -5 before C
    // at z = 0, and the ray from z = -10 meets them after 5 and 10 units.
    front->transform()->SetPosition({6, 0, -5});
    Collider2D* fc = Box(front, {1, 1});
    RaycastHit2D hits[3];
    Ray fromCamera({6, 0, -10}, {0, 0, 1});
    ASSERT_EQ(Physics2D::GetRayIntersectionAll(fromCamera, hits), 2);
    EXPECT_EQ(hits[0].collider, fc);
    EXPECT_NEAR(hits[0].distance, 5, 1e-4f);
    EXPECT_EQ(hits[1].collider, c);
    EXPECT_EQ(Physics2D::GetRayIntersection(fromCamera).collider, fc);
    // The same start looking the other way: colliders behind the origin of the ray do not count.
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray({6, 0, -10}, {0, 0, -1})));
}

}  // namespace
}  // namespace engine::test
