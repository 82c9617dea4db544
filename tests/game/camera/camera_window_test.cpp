// The camera window and the pointer influence.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/camera/follow/pelvorn_pixel_perfect.h"
#include "game/camera/follow/pelvorn_pointer_influence.h"
#include "game/camera/follow/pelvorn_zoom_to_fit.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

using CameraWindowTest = CameraExtensionTest;

// At 1.5 the target is within the 2 units on each side, so the camera stays at 0. At 45 the camera
// moves only until the window's edge touches the target: 45 - 2 = 43.
TEST_F(CameraWindowTest, TheCameraStandsStillInsideTheWindowAndFollowsThePushPastIt) {
    // View 16 x 9 at half-height 4.5: a window of 0.25 is 4 wide, 2 each side of the camera.
    Pelvorn* cam = MakeFollowCamera({.halfHeight = 4.5f, .pelvornFields = R"({"VerticalFollowSmoothness": 0})",
                                     .components = {R"({"type": "PelvornCameraWindow",
                                         "fields": {"CameraWindowRect": {"x": 0, "y": 0, "width": 0.25, "height": 1}}})"}});
    engine::Transform* target = Point(1.5f, 0);
    cam->AddCameraTarget(target);
    Step(40);
    EXPECT_NEAR(cam->transform()->position().x, 0, 1e-3f) << "inside the window";
    target->SetPosition({45, 0, 0});
    Step(40);
    EXPECT_NEAR(cam->transform()->position().x, 43, 1e-3f) << "the window's edge on the point";
}

TEST_F(CameraWindowTest, ThePointerInfluenceEasesTheViewOutAndAResetClearsIt) {
    Pelvorn* cam = MakeFollowCamera({.pelvornFields = R"({"VerticalFollowSmoothness": 0})",
                                     .components = {R"({"type": "PelvornPointerInfluence"})"}});
    cam->AddCameraTarget(Point(0, 0));
    auto* pointer = cam->GetComponent<PelvornPointerInfluence>();
    Step(2);
    // After two steps the influence lies strictly between 0 and its final 3, which shows that it
    // eases and does not jump.
    EXPECT_GT(pointer->influence().x, 0);
    EXPECT_LT(pointer->influence().x, 3);
    Step(60);
    EXPECT_NEAR(pointer->influence().x, 3, 0.01f);
    // The target stands at y 0, so the camera's 2 comes from the influence alone.
    EXPECT_NEAR(cam->transform()->position().y, 2, 0.01f);
    cam->Reset(false);
    EXPECT_EQ(pointer->influence(), (engine::Vector2{}));
}

TEST_F(CameraWindowTest, ZoomToFitOpensForSpreadTargetsWithinItsLimits) {
    // Half-height 4.5 at 16:9: 16 x 9. Two targets 24 apart need a half-height of
    // (12 / 1.78) / 0.6 = 11.25, past the limit 4.5 x 2 = 9; 6 apart lie inside the inner border
    // and draw the view in to (3 / 1.78) / 0.4.
    struct Case {
        float apart, expected;
    };
    // At the start the view reaches 8 units to each side. Targets 12 apart sit at 6, or 0.75 of
    // that, past the outer border of 0.6, so the goal opens to (6 / 1.78) / 0.6 = 5.625. Targets 6
    // apart sit at 0.375, inside the inner border of 0.4.
    for (Case c : {Case{24, 9}, Case{12, 5.625f}, Case{6, 4.21875f}}) {
        SCOPED_TRACE(c.apart);
        SetUp();
        Pelvorn* cam = MakeFollowCamera({.halfHeight = 4.5f,
                                         .components = {R"({"type": "PelvornZoomToFitTargets", "fields": {"MaxZoomOutAmount": 2}})"}});
        cam->AddCameraTarget(Point(-c.apart / 2, 0));
        cam->AddCameraTarget(Point(c.apart / 2, 0));
        // One step is enough because the goal is read, not the half-height that moves towards it.
        Step(1);
        EXPECT_NEAR(cam->GetComponent<PelvornZoomToFitTargets>()->goal(), c.expected, 1e-3f);
    }
}

TEST_F(CameraWindowTest, PixelPerfectScalesByWholePixelsAndNeverBelowOne) {
    Pelvorn* cam = MakeFollowCamera({.components = {R"({"type": "PelvornPixelPerfect", "fields": {"Zoom": 0}})"}});
    auto* pixel = cam->GetComponent<PelvornPixelPerfect>();
    const engine::Camera* view = cam->GameCamera.get();
    // The scale is the smaller of the two ratios, rounded down: a view of 1000 x 600 pixels gives
    // 12.5 and 12, so 12.
    const float expected = std::max(1.f, std::floor(std::min(view->pixelWidth() / 80.f, view->pixelHeight() / 50.f)));
    EXPECT_FLOAT_EQ(pixel->ViewportScale(), expected);
    // Both ratios fall below 1 and would round down to 0, a scale that leaves nothing to divide
    // by; the floor of 1 prevents that.
    pixel->TargetViewportSizeInPixels = {100000, 100000};
    EXPECT_FLOAT_EQ(pixel->ViewportScale(), 1) << "a screen smaller than the target still has one pixel each";
    EXPECT_FLOAT_EQ(pixel->PixelStep(), 1.f / 32) << "a zoom of nothing counts as 1";
    // With a step of 1/32 each axis goes to the nearest multiple, not the one below: 1.01 is 32.32
    // steps and becomes 32, or 1, while 0.49 is 15.68 steps and becomes 16, or 0.5.
    const engine::Vector3 snapped = pixel->OverridePosition(0, {1.01f, 0.49f, -10});
    EXPECT_FLOAT_EQ(snapped.x, 1);
    EXPECT_FLOAT_EQ(snapped.y, 0.5f);
}

}  // namespace
}  // namespace tavlin::test
