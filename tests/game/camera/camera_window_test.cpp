// The camera window and the pointer influence.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/camera/follow/pelvorn_pointer_influence.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

using CameraWindowTest = CameraExtensionTest;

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
    EXPECT_GT(pointer->influence().x, 0);
    EXPECT_LT(pointer->influence().x, 3);
    Step(60);
    EXPECT_NEAR(pointer->influence().x, 3, 0.01f);
    EXPECT_NEAR(cam->transform()->position().y, 2, 0.01f);
    cam->Reset(false);
    EXPECT_EQ(pointer->influence(), (engine::Vector2{}));
}

}  // namespace
}  // namespace tavlin::test
