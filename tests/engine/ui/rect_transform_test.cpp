// UI rects on screen: anchors, pivots, canvas scale, screen points into rects.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::test {
namespace {

using RectTransformTest = UiTest;

// Compares by component with a tolerance, for points that have gone through scaling or a camera
// and needn't be exact.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(RectTransformTest, AnchorsPivotAndSize) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {400, 200});
    GameObject* corner = MakeRect("Corner", panel->transform(), {10, -10}, {50, 20});
    auto* rt = corner->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};  // top-left of the panel
    rt->pivot = {0, 1};
    Vector2 c[4];
    // Corners run from the bottom left clockwise: 0 bottom left, 1 top left, 2 top right, 3 bottom
    // right.
    ASSERT_TRUE(GetScreenCorners(corner->transform(), c));
    // Panel spans x 760..1160, y 440..640 on screen.
    ExpectNear(c[1], {770, 630});  // top left
    // From the top left at (770, 630), 50 to the right and 20 down.
    ExpectNear(c[3], {820, 610});  // bottom right
    // The rect is measured from the pivot. With the pivot at the top left, it reaches right to 50
    // and down to -20.
    EXPECT_EQ(rt->rect(), Rect(0, -20, 50, 20));

    // Stretched across the panel, less 20 units each side.
    auto* stretch = MakeRect("Stretch", panel->transform(), {0, 0}, {-40, -40})->AddComponent<RectTransform>();
    stretch->anchorMin = {0, 0};
    stretch->anchorMax = {1, 1};
    // With stretched anchors the size delta is added to the panel's size: 400 - 40 = 360 and 200 -
    // 40 = 160, centred on the pivot.
    EXPECT_EQ(stretch->rect(), Rect(-180, -80, 360, 160));
    stretch->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors already span 400, so a width of 100 takes a delta of -300.
    EXPECT_FLOAT_EQ(stretch->sizeDelta().x, -300);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointInRectangle) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeRect("Box", canvas->transform(), {100, 50}, {200, 100});
    box->transform()->SetLocalScale({2, 2, 1});
    Vector2 local;
    // The point is 40 right of and 20 below the box's centre on screen. The scale of 2 halves that
    // to (20, -10) in the box's own units.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(box->transform(), {960 + 100 + 40, 540 + 50 - 20}, nullptr, local));
    ExpectNear(local, {20, -10});
    EXPECT_TRUE(RectContains(box->transform(), local));
    // The box is 200 wide at scale 2, so it reaches 200 pixels from its centre: 199 is inside and
    // 201 outside.
    EXPECT_TRUE(RectangleContainsScreenPoint(box->transform(), {960 + 100 + 199, 540 + 50}));
    EXPECT_FALSE(RectangleContainsScreenPoint(box->transform(), {960 + 100 + 201, 540 + 50}));
    // A zero scale can't be inverted to map the point back, so even the box's centre must count as
    // outside.
    box->transform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectangleContainsScreenPoint(box->transform(), {960 + 100, 540 + 50}));
}

TEST_F(RectTransformTest, RotatedRect) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* bar = MakeRect("Bar", canvas->transform(), {0, 0}, {200, 20});
    // The long side now stands upright: the bar reaches 100 up and down but only 10 to each side.
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(RectangleContainsScreenPoint(bar->transform(), {960, 540 + 90}));
    EXPECT_FALSE(RectangleContainsScreenPoint(bar->transform(), {960 + 90, 540}));
}

TEST_F(RectTransformTest, ScalerFollowsTheScreenAgainstTheReference) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {960, 540};
    // 1920 / 960 and 1080 / 540 both give 2.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(canvas->size(), Vector2(960, 540));
    // The width ratio stays 2 and the height ratio drops to 1, so each match value below gives a
    // different factor.
    Application::SetScreenSize(1920, 540);  // twice as wide, as high: the match decides
    scaler->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->scaleFactor(), 2, 1e-5f);
    scaler->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-5f);
    scaler->matchWidthOrHeight = 0.5f;
    // Halfway is taken on a logarithmic scale, giving the square root of 2 * 1, about 1.414, and
    // not the plain mean of 1.5.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.f), 1e-5f);
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // Expand takes the smaller ratio, so the whole reference area fits on the screen.
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-5f);

    Application::SetScreenSize(1920, 1080);
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    GameObject* box = MakeRect("Box", canvas->transform(), {100, 0}, {50, 50});
    Vector2 c[4];
    ASSERT_TRUE(GetScreenCorners(box->transform(), c));
    // The bottom-left corner lies at (75, -25) in canvas units, and the factor is 2 again.
    ExpectNear(c[0], {960 + 2 * 75, 540 - 50});
}

TEST_F(RectTransformTest, CameraCanvasCoversItsCameraRect) {
    GameObject* camObject = GameObject::Create("UiCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    // The right half of the screen, x 960 to 1920.
    cam->rect = {0.5f, 0, 0.5f, 1};
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // Puts the canvas plane just beyond the near plane, inside the camera's view.
    canvas->planeDistance = cam->nearClipPlane + 1;
    EXPECT_EQ(canvas->size(), Vector2(960, 1080));
    GameObject* box = MakeRect("Box", canvas->transform(), {0, 0}, {100, 100});
    // The middle of the camera's half, 960 + 480, is where the box is centred. The middle of the
    // whole screen is only its left edge.
    EXPECT_TRUE(RectangleContainsScreenPoint(box->transform(), {1440, 540}));
    EXPECT_FALSE(RectangleContainsScreenPoint(box->transform(), {960, 540}));
}

TEST_F(RectTransformTest, WorldCanvasThroughTheCamera) {
    GameObject* camObject = GameObject::Create("Main");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    camObject->AddComponent<Camera>();
    Canvas* canvas = MakeCanvas("Bubble");
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->transform()->SetPosition({2, 1, 0});
    // Turns the canvas's 200x100 units into 2x1 world units, so the label's offset of 50 becomes
    // 0.5.
    canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});
    canvas->transform()->SetSizeDelta({200, 100});
    GameObject* label = MakeRect("Label", canvas->transform(), {50, 0}, {100, 100});
    // The label's centre is at world (2.5, 1): 108 pixels per unit on a 1080-high screen.
    Vector2 local;
    // No camera is handed in, so the call has to work out the view from the canvas and the scene's
    // camera.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(label->transform(), {960 + 2.5f * 108, 540 + 108}, nullptr, local));
    // One label unit is 0.01 world units, so rounding errors in world space grow a hundredfold
    // here, hence the wider tolerance.
    ExpectNear(local, {0, 0}, 0.05f);
}

}  // namespace
}  // namespace engine::test
