/*
 * Checks 2D collider shapes: what degenerate input leaves behind, how polygons are split into
 * pieces, and where bounds and point tests end up. Colliders are built through the scene helpers,
 * then asked directly for shapeCount, bounds or OverlapPoint. Apart from the degenerate cases, no
 * step runs in between, so a changed size, offset, scale or pose must show in the next query.
 */
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::test {
namespace {

class Shapes : public PhysicsTest {};

PolygonCollider2D* Polygon(GameObject* o, std::vector<Vector2> points) {
    auto* p = o->AddComponent<PolygonCollider2D>();
    p->SetPoints(points);
    return p;
}

TEST_F(Shapes, DegenerateShapesAreLoggedByNameAndTheWorldGoesOn) {
    struct Case {
        const char* name;
        std::function<Collider2D*(GameObject*)> make;
        const char* message;
        // Shapes left in the collider after the warning: a flat box or a dot still gets one, an
        // outline without area gets none.
        int pieces;
    };
    const Case cases[] = {
        {"FlatBox", [](GameObject* o) { return Box(o, {0, 1}); }, "BoxCollider2D on 'FlatBox' has a side of zero size", 1},
        {"Dot",
         [](GameObject* o) {
             auto* c = o->AddComponent<CircleCollider2D>();
             c->SetRadius(0);
             return c;
         },
         "CircleCollider2D on 'Dot' has a radius of zero", 1},
        {"Line", [](GameObject* o) { return Polygon(o, {{0, 0}, {1, 1}}); }, "'Line' has fewer than three points", 0},
        {"Collinear", [](GameObject* o) { return Polygon(o, {{0, 0}, {1, 1}, {2, 2}}); }, "'Collinear' has no area", 0},
        {"BowTie", [](GameObject* o) { return Polygon(o, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}); },
         "'BowTie' has an outline that crosses itself", 1},
        {"OnePoint",
         [](GameObject* o) {
             auto* e = o->AddComponent<EdgeCollider2D>();
             Vector2 p[] = {{0, 0}};
             e->SetPoints(p);
             return e;
         },
         "EdgeCollider2D on 'OnePoint' has fewer than two points", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, opened before the collider exists, so the count of one
        // covers creation and both steps.
        LogCapture log;
        GameObject* o = Object(c.name, {0, 0});
        Body(o, RigidbodyType2D::Dynamic);
        Collider2D* collider = c.make(o);
        Steps(2);
        EXPECT_TRUE(log.Contains(LogType::Warning, c.message));
        EXPECT_EQ(log.Count(LogType::Warning), 1);  // once, not every step
        EXPECT_EQ(collider->shapeCount(), c.pieces);
        DestroyNow(o);
    }
}

TEST_F(Shapes, ConcavePolygonsKeepTheirNotch) {
    LogCapture log;
    // An L: the notch at the top right is empty.
    PolygonCollider2D* l = Polygon(Object("L", {0, 0}), {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(l->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(l->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(l->OverlapPoint({1.5f, 1.5f}));
    // Box2D polygons are convex, so an outline with a notch needs two pieces or more; the exact
    // split is left open.
    EXPECT_GE(l->shapeCount(), 2);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    // Many corners: a circle of 24 points splits under Box2D's eight-corner limit.
    std::vector<Vector2> round;
    // 0.2618 radians is about 15 degrees, so 24 points close the circle of radius 3. Around the
    // centre at x 10, 12.8 is then inside and 13.1 outside.
    for (int i = 0; i < 24; ++i) round.push_back({std::cos(i * 0.2618f) * 3, std::sin(i * 0.2618f) * 3});
    PolygonCollider2D* disc = Polygon(Object("Disc", {10, 0}), round);
    EXPECT_TRUE(disc->OverlapPoint({10, 0}));
    EXPECT_TRUE(disc->OverlapPoint({12.8f, 0}));
    EXPECT_FALSE(disc->OverlapPoint({13.1f, 0}));
}

TEST_F(Shapes, BoundsFollowShapeScaleAndPose) {
    GameObject* o = Object("Bath", {10, 5});
    o->transform()->SetPosition({10, 5, 2});
    BoxCollider2D* box = Box(o, {6, 3});
    box->SetOffset({-1, 0});
    // The offset moves the centre from 10 to 9. The z comes from the transform, though the shape
    // itself is flat.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 9, 1e-4f);
    EXPECT_NEAR(b.center.y, 5, 1e-4f);
    EXPECT_NEAR(b.center.z, 2, 1e-4f);
    EXPECT_NEAR(b.size().x, 6, 1e-4f);
    EXPECT_NEAR(b.size().y, 3, 1e-4f);
    o->transform()->SetLocalScale({-2, 1, 1});  // mirrored: the offset goes to the other side
    b = box->bounds();
    // The offset -1 times the scale -2 gives +2, so the centre is at 12. The width takes the scale
    // without its sign: 6 times 2 is 12.
    EXPECT_NEAR(b.center.x, 12, 1e-4f);
    EXPECT_NEAR(b.size().x, 12, 1e-4f);
    o->transform()->SetEulerAngles({0, 0, 90});
    b = box->bounds();
    EXPECT_NEAR(b.size().y, 12, 1e-3f);
    // The turn carries the offset (2, 0) to (0, 2), so this point is the new centre.
    EXPECT_TRUE(b.Contains({10, 7, 2}));
}

TEST_F(Shapes, CapsuleIsRoundAtItsEnds) {
    auto* cap = Object("Capsule", {0, 0})->AddComponent<CapsuleCollider2D>();
    cap->SetSize({1, 3});
    // Width 1 gives a radius of 0.5, with the upper round centre at (0, 1). This point is 0.4 from
    // it; the next one, at (0.45, 1.45), is about 0.64 away and so outside.
    EXPECT_TRUE(cap->OverlapPoint({0, 1.4f}));
    EXPECT_FALSE(cap->OverlapPoint({0.45f, 1.45f}));  // a square end would hold it
    EXPECT_TRUE(cap->OverlapPoint({0.45f, 0}));
    cap->SetDirection(CapsuleDirection2D::Horizontal);
    cap->SetSize({3, 1});
    EXPECT_FALSE(cap->OverlapPoint({0, 1.4f}));
    EXPECT_TRUE(cap->OverlapPoint({1.4f, 0}));
    EXPECT_FALSE(cap->OverlapPoint({1.45f, 0.45f}));
    // The direction is still horizontal, so the height of 3 sets the radius to 1.5 and the width
    // of 1 adds no straight part.
    cap->SetSize({1, 3});  // shorter than wide: a circle
    EXPECT_TRUE(cap->OverlapPoint({0, 1.4f}));
}

}  // namespace
}  // namespace engine::test
