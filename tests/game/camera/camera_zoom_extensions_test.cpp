// Speed-based zoom, and touch pan and pinch zoom.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/object/game_object.h"
#include "game/camera/follow/pelvorn_pan_and_zoom.h"
#include "game/camera/follow/pelvorn_speed_based_zoom.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

using CameraSpeedZoomTest = CameraExtensionTest;

// The 600 frames of 1/30 s make 20 seconds, long enough for the zoom to settle at its limit before
// the final check.
TEST_F(CameraSpeedZoomTest, TheViewOpensWhileTheCameraTravelsAndClosesWhileItStandsWithinItsLimits) {
    // Start half-height 5, limits 5 / 2 and 5 x 2.
    struct Case {
        const char* what;
        float speed, expected;
    };
    for (Case c : {Case{"standing", 0, 2.5f}, Case{"travelling past the zoom-out speed", 12, 10}}) {
        SCOPED_TRACE(c.what);
        // Each case builds its own root and camera, so the second starts again from half-height 5
        // and not from the 2.5 the first ended at.
        SetUp();
        Pelvorn* cam = MakeFollowCamera({.pelvornFields = R"({"VerticalFollowSmoothness": 0})",
                                         .components = {R"({"type": "PelvornSpeedBasedZoom"})"}});
        engine::Transform* target = Point(0, 0);
        cam->AddCameraTarget(target);
        float lowest = cam->HalfHeight(), highest = cam->HalfHeight();
        for (int i = 1; i <= 600; ++i) {
            // At speed 12 the target advances 12 / 30 = 0.4 units a frame, computed from the
            // origin so that rounding does not build up.
            target->SetPosition({c.speed * static_cast<float>(i) / 30, 0, 0});
            Step();
            // The extremes are kept frame by frame, because an overshoot that swings back before
            // the last frame would slip past the final check.
            lowest = std::min(lowest, cam->HalfHeight());
            highest = std::max(highest, cam->HalfHeight());
        }
        EXPECT_NEAR(cam->HalfHeight(), c.expected, 1e-3f);
        EXPECT_GE(lowest, 2.5f - 1e-4f);
        EXPECT_LE(highest, 10 + 1e-4f);
    }
}

class CameraPanAndZoomTest : public CameraExtensionTest {
protected:
    void SetUp() override {
        CameraExtensionTest::SetUp();
        auto backend = std::make_unique<engine::TestInputBackend>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // input system owns the backend from then on, and this pointer only borrows it.
        fingers = backend.get();
        engine::Input::SetBackend(std::move(backend));
        // 16 x 9 at half-height 4.5 on the 1920 x 1080 screen: 120 pixels per unit.
        cam = MakeFollowCamera({.halfHeight = 4.5f, .components = {R"({"type": "PelvornPanAndZoom"})"}});
        pan = cam->GetComponent<PelvornPanAndZoom>();
        Step();
    }
    engine::TestInputBackend* fingers = nullptr;
    Pelvorn* cam = nullptr;
    PelvornPanAndZoom* pan = nullptr;
};

TEST_F(CameraPanAndZoomTest, ADragMovesThePanTargetAgainstTheFingerUntilABoundHoldsIt) {
    ASSERT_NE(pan->panTarget(), nullptr);
    EXPECT_NE(cam->GetCameraTarget(pan->panTarget()), nullptr) << "followed while enabled";
    // The finger first rests at the centre for one frame, which gives the drag a position to be
    // measured from.
    fingers->AddTouch(0, {960, 540});
    Step();
    // 1% of the screen a frame, leftwards: the view goes right by 0.01 x 80 x 16 per second.
    for (int i = 1; i <= 30; ++i) {
        fingers->MoveTouch(0, {960 - 19.2f * static_cast<float>(i), 540});
        Step();
    }
    // Thirty frames of 1/30 s make one second at 0.01 x 80 x 16 = 12.8 units per second.
    EXPECT_NEAR(pan->panTarget()->position().x, 12.8f, 1e-3f);
    EXPECT_NEAR(pan->panTarget()->position().y, 0, 1e-4f);
    EXPECT_GT(cam->transform()->position().x, 1) << "the camera follows the pan target";
    EXPECT_NEAR(cam->HalfHeight(), 4.5f, 1e-4f) << "a drag does not zoom";

    cam->IsCameraPositionRightBounded = true;
    // The finger stood at 960 - 576 = 384, so the jump to 0 is one more drag leftwards, which
    // pushes the view right, into the bound.
    fingers->MoveTouch(0, {0, 540});
    Step();
    EXPECT_FLOAT_EQ(pan->panTarget()->position().x, cam->transform()->position().x) << "held on the bounded camera";

    pan->SetEnabled(false);
    EXPECT_EQ(cam->GetCameraTarget(pan->panTarget()), nullptr);
}

TEST_F(CameraPanAndZoomTest, APinchZoomsTowardsTheFingersDownToItsLimitAndGivesTheSmoothingBack) {
    // Read before any touch, because the pinch sets the camera's smoothing to 0 while it lasts.
    const float smoothness = cam->VerticalFollowSmoothness;
    // The fingers sit right of the centre, around the world point x = 4.
    fingers->AddTouch(0, {1240, 540});
    // The midpoint is pixel 1440, and (1440 - 960) / 120 = 4. Both fingers later move 10 pixels a
    // frame in opposite directions, so the gap grows from 400 while the midpoint stays put.
    fingers->AddTouch(1, {1640, 540});
    Step();
    for (int i = 1; i <= 60; ++i) {
        fingers->MoveTouch(0, {1240 - 10.f * static_cast<float>(i), 540});
        fingers->MoveTouch(1, {1640 + 10.f * static_cast<float>(i), 540});
        Step();
        if (i == 2) {
            EXPECT_LT(cam->HalfHeight(), 4.5f) << "spreading fingers zoom in";
            EXPECT_EQ(cam->VerticalFollowSmoothness, 0) << "the view answers the fingers at once";
        }
    }
    EXPECT_NEAR(cam->HalfHeight(), 2.25f, 1e-4f) << "held at the start size over 2";
    const float x = pan->panTarget()->position().x;
    EXPECT_GT(x, 1) << "drawn towards the point under the fingers";
    EXPECT_LT(x, 4);
    fingers->RemoveTouch(0);
    fingers->RemoveTouch(1);
    Step(60);
    EXPECT_EQ(cam->VerticalFollowSmoothness, smoothness);
    EXPECT_NEAR(cam->HalfHeight(), 2.25f, 1e-4f) << "the zoom stays where the fingers left it";
}

TEST_F(CameraPanAndZoomTest, TheDraggableAreaIsItsRectangleCentredOnTheScreen) {
    struct Case {
        engine::Vector2 p;
        bool inside;
    };
    // An offset of 0, 0 means centred, so a size of 0.5 spans 0.25 to 0.75 on both axes, edges
    // included, and 0.8 falls outside.
    pan->DraggableAreaRect = {0, 0, 0.5f, 0.5f};
    for (Case c : {Case{{0.5f, 0.5f}, true}, Case{{0.25f, 0.25f}, true}, Case{{0.75f, 0.75f}, true},
                   Case{{0.1f, 0.5f}, false}, Case{{0.5f, 0.8f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(pan->InsideDraggableArea(c.p), c.inside);
    }
    pan->DraggableAreaRect = {0, 0, 1, 1};
    EXPECT_TRUE(pan->InsideDraggableArea({0, 0}));
    EXPECT_TRUE(pan->InsideDraggableArea({1, 1}));
}

}  // namespace
}  // namespace tavlin::test
