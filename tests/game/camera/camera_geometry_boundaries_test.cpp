// Collider boundaries: the view stops short of walls and ceilings and slides along a floor.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/physics/collider_3d.h"
#include "game/camera/follow/pelvorn_geometry_boundaries.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

class CameraGeometryBoundariesTest : public CameraExtensionTest {
protected:
    // Boundaries reach through the camera's depth (z -10), where the rays run.
    static void Boundary(engine::Vector2 at, engine::Vector2 size) {
        engine::GameObject* o = engine::GameObject::Create("Boundary");
        o->transform()->SetPosition({at.x, at.y, -10});
        o->AddComponent<engine::BoxCollider3D>()->SetSize({size.x, size.y, 20});
    }
    // At 16:9 a half-height of 4.5 gives a half-width of 8, the two amounts the expected positions
    // subtract.
    Pelvorn* Camera() {
        return MakeFollowCamera({.halfHeight = 4.5f,
                                 .pelvornFields = R"({"VerticalFollowSmoothness": 0})",
                                 .components = {R"({"type": "PelvornGeometryBoundaries"})"}});
    }
};

TEST_F(CameraGeometryBoundariesTest, TheViewStopsTheSkinShortOfABoundaryAndSlidesAlongAFloor) {
    // The view is 16 x 9 around the camera; the skin is 0.2.
    struct Case {
        const char* what;
        engine::Vector2 boundaryAt, boundarySize, target, expected;
    };
    // The wall at 20 is 2 wide, so its near face is at 19 and the camera stops at 19 - 0.2 - 8 =
    // 10.8. The ceiling's lower face is at 11, which leaves 6.3. The floor's top is at -4.7,
    // exactly the skin below the view's edge at -4.5, so it must not hold back the move to x 30.
    for (Case c : {Case{"a wall on the right", {20, 0}, {2, 100}, {40, 0}, {19 - 0.2f - 8, 0}},
                   Case{"a wall on the left", {-20, 0}, {2, 100}, {-40, 0}, {-19 + 0.2f + 8, 0}},
                   Case{"a ceiling", {0, 12}, {100, 2}, {0, 30}, {0, 11 - 0.2f - 4.5f}},
                   Case{"a floor just under the view", {0, -5.7f}, {200, 2}, {30, 0}, {30, 0}}}) {
        SCOPED_TRACE(c.what);
        // Runs again for each case, besides the run gtest makes before the test, so the boundary
        // and camera are built after it.
        SetUp();
        Boundary(c.boundaryAt, c.boundarySize);
        Pelvorn* cam = Camera();
        cam->AddCameraTarget(Point(c.target.x, c.target.y));
        // Two seconds, enough for the camera to settle.
        Step(60);
        EXPECT_NEAR(cam->transform()->position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(cam->transform()->position().y, c.expected.y, 1e-3f);
    }
}

TEST_F(CameraGeometryBoundariesTest, TheCornersAgainstAWallAreMarkedAndADisabledExtensionLetsTheViewThrough) {
    Boundary({20, 0}, {2, 100});
    Pelvorn* cam = Camera();
    cam->AddCameraTarget(Point(40, 0));
    Step(60);
    const CameraCollisionState& touching = cam->GetComponent<PelvornGeometryBoundaries>()->mover().collisions;
    // A wall on the right marks both right corners for sideways contact, and the other marks
    // checked here stay clear.
    EXPECT_TRUE(touching.HTopRight);
    EXPECT_TRUE(touching.HBottomRight);
    EXPECT_FALSE(touching.HTopLeft || touching.VTopLeft || touching.VBottomRight || touching.VTopRight);
    // The target at 40 lies beyond the wall, which spans 19 to 21, so only a view that ignores the
    // wall can get there.
    cam->GetComponent<PelvornGeometryBoundaries>()->SetEnabled(false);
    Step(60);
    EXPECT_NEAR(cam->transform()->position().x, 40, 1e-3f);
}

}  // namespace
}  // namespace tavlin::test
