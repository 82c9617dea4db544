// Camera conversions between world, viewport and screen, for both projections.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "tests/engine_fixture.h"
#include "tests/param_names.h"

namespace engine::test {
namespace {

using ::test_params::PrintTo;

// Half of a 60 degree vertical view: at depth 10 the perspective camera sees 10 * 0.577, about
// 5.77, up and down from the centre.
constexpr float kTan30 = 0.57735027f;
// Width over height, about 1.78. With the orthographic half height of 5 the view reaches about
// 8.89 to each side.
constexpr float kAspect = 1920.f / 1080.f;

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetScreenSize(1920, 1080);
    }
    void TearDown() override {
        // The screen size is set through a static call and outlives the fixture, so a test that
        // changes it must not leave it to the next one.
        Application::SetScreenSize(1920, 1080);
        EngineTest::TearDown();
    }
    // Looks along +z from z -10, so the plane z 0 is at depth 10. A second camera in a test is
    // tagged otherwise to keep it from counting as a main camera.
    Camera* MakeCamera(bool ortho, Vector3 at = {0, 0, -10}, const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        Camera* c = go->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
};

struct Conversion {
    const char* name;
    bool orthographic;
    Vector3 world;
    // x and y run from 0 at the bottom left to 1 at the top right; z is the depth in front of the
    // camera in world units, not a fraction.
    Vector3 viewport;
};

class CameraConversionTest : public CameraTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(CameraConversionTest, WorldViewportScreenRoundTrip) {
    const Conversion& c = GetParam();
    Camera* cam = MakeCamera(c.orthographic);
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
    Vector3 screen{c.viewport.x * 1920.f, c.viewport.y * 1080.f, c.viewport.z};
    // Looser than the others, since pixel values run up to 1920 and carry a larger float error.
    ExpectNear(cam->WorldToScreenPoint(c.world), screen, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint(screen), c.world);
}

INSTANTIATE_TEST_SUITE_P(
    Projections, CameraConversionTest,
    ::testing::Values(
        Conversion{"OrthoCentre", true, {0, 0, 0}, {0.5f, 0.5f, 10}},
        Conversion{"OrthoTopRight", true, {5 * kAspect, 5, 0}, {1, 1, 10}},
        Conversion{"OrthoBottomLeftFar", true, {-5 * kAspect, -5, 30}, {0, 0, 40}},
        Conversion{"OrthoQuarter", true, {2.5f * kAspect, -2.5f, 0}, {0.75f, 0.25f, 10}},
        Conversion{"PerspectiveCentre", false, {0, 0, 0}, {0.5f, 0.5f, 10}},
        Conversion{"PerspectiveTopEdge", false, {0, 10 * kTan30, 0}, {0.5f, 1, 10}},
        Conversion{"PerspectiveRightEdgeFar", false, {20 * kTan30 * kAspect, 0, 10}, {1, 0.5f, 20}},
        Conversion{"PerspectiveHalfway", false, {5 * kTan30 * kAspect, -5 * kTan30, 0}, {0.75f, 0.25f, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ViewportRectMovesScreenPoints) {
    Camera* cam = MakeCamera(true);
    cam->rect = {0.5f, 0, 0.5f, 1};
    // The right half of the screen. The view's centre lands at 960 + 480 = 1440, and the half
    // width shrinks to 5 * 960 / 1080, about 4.44, while the half height stays 5.
    EXPECT_EQ(cam->pixelRect(), Rect(960, 0, 960, 1080));
    EXPECT_NEAR(cam->aspect(), 960.f / 1080.f, 1e-5f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {1440, 540, 10}, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint({1920, 1080, 10}), {5 * 960.f / 1080.f, 5, 0});
}

TEST_F(CameraTest, ScreenSizeFollowsTheDisplay) {
    Application::SetScreenSize(800, 600);
    Camera* cam = MakeCamera(true);
    ExpectNear(cam->WorldToScreenPoint({5 * 800.f / 600.f, 5, 0}), {800, 600, 10}, 1e-2f);
}

TEST_F(CameraTest, RotatedCameraTurnsTheView) {
    Camera* cam = MakeCamera(true);
    cam->transform()->SetEulerAngles({0, 0, 90});
    // Rolled a quarter turn to the left, the world's up runs to the screen's right.
    Vector3 vp = cam->WorldToViewportPoint({0, 2.5f * kAspect, 0});
    // 2.5 * 1.78 is half of the half width, so the point lands a quarter of the screen right of
    // the centre.
    EXPECT_NEAR(vp.x, 0.75f, 1e-4f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
}

TEST_F(CameraTest, ScreenPointToRay) {
    Camera* persp = MakeCamera(false);
    Ray centre = persp->ScreenPointToRay({960, 540, 0});
    // The ray starts on the near plane, not at the camera itself.
    ExpectNear(centre.origin, {0, 0, -10 + persp->nearClipPlane});
    ExpectNear(centre.direction, {0, 0, 1});
    Ray corner = persp->ScreenPointToRay({1920, 1080, 0});
    // At depth 1 the top right corner is kTan30 up and kTan30 times the aspect to the right; the
    // ray returns that direction with length 1.
    ExpectNear(corner.direction, Vector3{kTan30 * kAspect, kTan30, 1}.normalized());

    Camera* ortho = MakeCamera(true, {0, 0, -10}, "Untagged");
    Ray o = ortho->ScreenPointToRay({1920, 0, 0});
    // Orthographic rays are parallel: the pixel moves the origin, here to the bottom right, and
    // leaves the direction alone.
    ExpectNear(o.origin, {5 * kAspect, -5, -10 + ortho->nearClipPlane});
    ExpectNear(o.direction, {0, 0, 1});
}

TEST_F(CameraTest, PerspectivePointBehindTheCameraIsBehind) {
    Camera* cam = MakeCamera(false);
    // The depth is -20 + 10 = -10. Its sign is what tells a caller that the point is behind, as x
    // and y alone would not.
    EXPECT_LT(cam->WorldToViewportPoint({0, 1, -20}).z, 0);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first but without the tag, so main has to pass over it.
    MakeCamera(true, {}, "Untagged");
    Camera* first = MakeCamera(true);
    Camera* second = MakeCamera(true);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Three were made, one is disabled and one inactive; the count ignores tags, so the untagged
    // camera is the one left.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, SeesBoundsBetweenTheClipPlanesOnly) {
    Camera* cam = MakeCamera(true);
    EXPECT_TRUE(cam->SeesBounds(Bounds({0, 0, 0}, {1, 1, 0})));
    EXPECT_TRUE(cam->SeesBounds(Bounds({9.3f, 0, 0}, {1, 1, 0})));   // half in at the right edge
    // Its left edge is at 9.25, past the view's edge at about 8.89; the box before it starts at
    // 8.8.
    EXPECT_FALSE(cam->SeesBounds(Bounds({9.5f, 0, 0}, {0.5f, 1, 0})));
    EXPECT_FALSE(cam->SeesBounds(Bounds({0, 0, -20}, {1, 1, 0})));   // behind
    EXPECT_FALSE(cam->SeesBounds(Bounds({0, 0, 2000}, {1, 1, 0})));  // past far
    Camera* persp = MakeCamera(false, {0, 0, -10}, "Untagged");
    EXPECT_TRUE(persp->SeesBounds(Bounds({0, 10 * kTan30 - 0.1f, 0}, {0.1f, 0.1f, 0})));
    // Its lower edge is about 5.92, above the 5.77 seen at depth 10. The same height at depth 20
    // fits, since the view there reaches about 11.5.
    EXPECT_FALSE(persp->SeesBounds(Bounds({0, 10 * kTan30 + 0.2f, 0}, {0.1f, 0.1f, 0})));
    EXPECT_TRUE(persp->SeesBounds(Bounds({0, 10 * kTan30 + 0.2f, 10}, {0.1f, 0.1f, 0})));  // farther, wider view
}

}  // namespace
}  // namespace engine::test
