// The follow camera and its extensions: easing, the target midpoint and smoothing, the shared
// target list, zoom, the rig's viewport and rows, the zones, forward focus and the limits.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "game/camera/follow/base_trigger.h"
#include "game/camera/follow/camera_utils.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/follow/pelvorn_limits.h"
#include "game/camera/follow/pelvorn_trigger_zoom.h"
#include "game/camera/rows_settings.h"
#include "game/camera/trip_camera.h"
#include "tests/game/camera/follow_camera_fixture.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

class FollowCameraTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        engine::RegisterEngineComponents();
        MakeRoot({.inputManager = false});
        Step();
        // The camera moves only while this gate is open. When gtest itself calls SetUp, a failure
        // here skips the test body; when a test calls SetUp again inside a loop, it only returns
        // from SetUp and the loop goes on.
        ASSERT_TRUE(TavlinGame::gameplayReady());
    }
    static engine::Transform* Point(float x, float y) {
        engine::GameObject* o = engine::GameObject::Create("Target");
        o->transform()->SetPosition({x, y, 0});
        return o->transform();
    }
    static float CamX(const Pelvorn* c) { return c->transform()->position().x; }
    static float CamY(const Pelvorn* c) { return c->transform()->position().y; }
};

// A t of 1.1 tells the two orders apart. EaseInOut gives 3 x 1.21 - 2 x 1.331 = 0.968 and EaseOut
// gives sin(1.1 x 90 degrees) = 0.9877, both below 1, while EaseIn rises above 1 and is cut back
// to it. Clamping t first would give 1 in all four rows.
TEST(CameraUtilsTest, EasingShapesTBeforeClampingIt) {
    struct Case {
        EaseType ease;
        float t, expected;
    };
    for (Case c : {Case{EaseType::EaseInOut, 1.1f, 0.968f}, Case{EaseType::EaseOut, 1.1f, 0.9877f},
                   Case{EaseType::Linear, 1.1f, 1}, Case{EaseType::EaseIn, 1.1f, 1},
                   Case{EaseType::EaseInOut, 0.5f, 0.5f}, Case{EaseType::EaseOut, 0.5f, 0.7071f},
                   Case{EaseType::EaseIn, 0.5f, 0.2929f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Utils::EaseFromTo(0, 1, c.t, c.ease), c.expected, 0.001f) << c.t;
    }
}

TEST(CameraUtilsTest, SmoothDampWithoutTimeOrSmoothingStaysFinite) {
    float velocity = 3;
    // The velocity goes in by reference and has to be cleared as well, or the old 3 would carry
    // over into the next smoothed call.
    EXPECT_EQ(Utils::SmoothDamp(1, 5, velocity, 0, 1.f / 30), 5) << "no smoothing: at once";
    EXPECT_EQ(velocity, 0);
    velocity = 0;
    // A time step of 0 would otherwise end up as a divisor when the velocity is worked out, so the
    // current value comes back unchanged.
    EXPECT_EQ(Utils::SmoothDamp(1, 5, velocity, 0.5f, 0), 1) << "no time: nothing moves";
    EXPECT_EQ(velocity, 0);
}

TEST_F(FollowCameraTest, TheFollowPointIsTheWeightedMidpointOfTheTargets) {
    struct Case {
        const char* what;
        bool target, followHorizontal;
        // The weight scales the target's position and is not divided out again: 0.5 x (4, 6) = (2,
        // 3). Half way from the camera at (1, 2) would be (2.5, 4) instead.
        float weight, expectedX, expectedY;
    };
    // The camera stands at (1, 2); a target at (4, 6).
    for (Case c : {Case{"no target: the camera stays", false, true, 1, 1, 2},
                   Case{"half weight: half way from the origin", true, true, 0.5f, 2, 3},
                   Case{"horizontal following off", true, false, 1, 1, 6}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A vertical smoothness of 0 lets the camera's y reach the follow point in the single
        // frame that runs. The x is checked on the follow point only, since horizontal smoothing
        // keeps its default.
        Pelvorn* cam = MakeFollowCamera({.x = 1, .y = 2, .pelvornFields = std::string(R"({"FollowHorizontal": )") +
                                                                     (c.followHorizontal ? "true" : "false") +
                                                                     R"(, "VerticalFollowSmoothness": 0})"});
        if (c.target) cam->AddCameraTarget(Point(4, 6), c.weight, c.weight);
        Step();
        EXPECT_NEAR(cam->CameraTargetPosition().x, c.expectedX, 1e-4f);
        EXPECT_NEAR(cam->CameraTargetPosition().y, c.expectedY, 1e-4f);
        EXPECT_NEAR(CamY(cam), c.expectedY, 1e-4f) << "no vertical smoothing: at once";
    }
}

TEST_F(FollowCameraTest, HorizontalSmoothingClosesTheSquaredGapTimesTheFrameTime) {
    struct Case {
        float gap, expectedStep;
    };
    for (Case c : {Case{0.5f, 0.5f * 0.5f / 30}, Case{2, 4.f / 30}, Case{30, 30}, Case{45, 45}}) {
        SCOPED_TRACE(c.gap);
        SetUp();
        Pelvorn* cam = MakeFollowCamera({});
        cam->AddCameraTarget(Point(c.gap, 0));
        Step();
        EXPECT_NEAR(CamX(cam), c.expectedStep, 1e-4f);
    }
}

TEST_F(FollowCameraTest, ANewLeaderSharesANonEmptyListAndKeepsItWhenTheOtherGoes) {
    Pelvorn* a = MakeFollowCamera({.id = "a"});
    Pelvorn* b = MakeFollowCamera({.start = false, .id = "b"});
    EXPECT_TRUE(a->isCurrentCamera());
    EXPECT_FALSE(b->enabled());
    // This copies the handle and not the targets, so the comparisons below ask whether two cameras
    // hold the same list, not whether the contents match.
    const auto ownOfB = b->CameraTargets;
    b->SetAsLeadingCamera();
    EXPECT_EQ(b->CameraTargets, ownOfB) << "an empty list is not taken over";
    EXPECT_FALSE(a->enabled());

    a->AddCameraTarget(Point(3, 0));
    // Taking the lead looks at the list of the camera that led before. That is b here, whose list
    // is still empty, so a keeps the target it was just given.
    a->SetAsLeadingCamera();
    EXPECT_NE(a->CameraTargets, b->CameraTargets) << "b's list is empty: a keeps its own";
    b->SetAsLeadingCamera();
    ASSERT_EQ(b->CameraTargets, a->CameraTargets);
    a->AddCameraTarget(Point(5, 0));
    EXPECT_EQ(b->CameraTargets->size(), 2u) << "a change through either is seen by both";

    // The list has to outlive the camera it came from, because b goes on using it after a is
    // destroyed.
    engine::DestroyNow(a->gameObject());
    ASSERT_EQ(b->CameraTargets->size(), 2u);
    // With 0 the list is empty as soon as the call returns; no frame runs before the check.
    b->RemoveAllCameraTargets(0);
    EXPECT_TRUE(b->CameraTargets->empty());
}

TEST_F(FollowCameraTest, AZoomOnlyProgressesWhileTheCameraLeadsAndTheGateIsOpen) {
    Pelvorn* lead = MakeFollowCamera({.halfHeight = 6, .id = "lead"});
    Pelvorn* other = MakeFollowCamera({.halfHeight = 6, .start = false, .id = "other"});
    // The request is dropped because this camera is not the leading one, so there is no zoom in
    // progress to check later.
    other->UpdateScreenSize(3, 1, EaseType::Linear);
    EXPECT_FALSE(other->zoomInProgress()) << "a camera that does not lead starts no zoom";

    lead->UpdateScreenSize(3, 1, EaseType::Linear);
    TavlinGame::gameplayPaused(true);
    // These ten frames must not count towards the zoom's one second, or the half-way check after
    // the gate opens would find it too far along.
    Step(10);
    EXPECT_FLOAT_EQ(lead->HalfHeight(), 6) << "the gate is shut";
    TavlinGame::gameplayPaused(false);
    Step(15);
    // Half a second of a linear zoom from 6 to 3 gives 4.5. One frame is worth 3 / 30 = 0.1, so
    // the tolerance lets the zoom be one frame early or late.
    EXPECT_NEAR(lead->HalfHeight(), 4.5f, 0.11f);
    // This makes 35 open frames, past the 30 the zoom needs, so it has to stop exactly at its
    // goal.
    Step(20);
    EXPECT_NEAR(lead->HalfHeight(), 3, 1e-4f);
    EXPECT_FALSE(lead->zoomInProgress());
}

// A NaN survives all arithmetic, so one that reached the smoothed position would stay there for
// good. Each way in is tried: size with and without a duration, influence, and target weight.
TEST_F(FollowCameraTest, NothingThatIsNotANumberEntersTheCamera) {
    Pelvorn* cam = MakeFollowCamera({.halfHeight = 5});
    cam->UpdateScreenSize(std::numeric_limits<float>::quiet_NaN());
    cam->UpdateScreenSize(std::numeric_limits<float>::infinity(), 1, EaseType::Linear);
    cam->ApplyInfluence({std::numeric_limits<float>::quiet_NaN(), 0});
    cam->AddCameraTarget(Point(2, 0), std::numeric_limits<float>::quiet_NaN(), 1);
    Step(5);
    EXPECT_FLOAT_EQ(cam->HalfHeight(), 5);
    EXPECT_TRUE(std::isfinite(CamX(cam)) && std::isfinite(CamY(cam)));
    // Emptying the list leaves the next target as the only source of the follow point. The first
    // step towards it is 4 / 30 = 0.13, and ten such shrinking steps pass 0.5.
    cam->CameraTargets->clear();
    cam->AddCameraTarget(Point(2, 0));
    Step(10);
    EXPECT_GT(CamX(cam), 0.5f) << "the camera follows again once the point is a number";
}

TEST(TripCameraTest, TheMainViewIsTheLargestCentred16By9Box) {
    struct Case {
        float aspect;
        engine::Rect box;
    };
    // The box is in fractions of the screen. At aspect 2 the width is (16 / 9) / 2 = 0.8889,
    // leaving 0.0556 on either side; at 4 / 3 the height is (4 / 3) / (16 / 9) = 0.75, leaving
    // 0.125 above and below.
    for (Case c : {Case{16.f / 9, {0, 0, 1, 1}}, Case{2, {0.0556f, 0, 0.8889f, 1}}, Case{4.f / 3, {0, 0.125f, 1, 0.75f}}}) {
        SCOPED_TRACE(c.aspect);
        const engine::Rect r = TripCamera::Box16x9(c.aspect);
        EXPECT_NEAR(r.x, c.box.x, 1e-3f);
        EXPECT_NEAR(r.y, c.box.y, 1e-3f);
        EXPECT_NEAR(r.width, c.box.width, 1e-3f);
        EXPECT_NEAR(r.height, c.box.height, 1e-3f);
    }
}

TEST(RowsSettingsTest, TheParallaxBlockIsMadeContiguous) {
    struct Case {
        std::vector<int> marked;    // rows marked parallax, by idx, in the default list
        std::vector<int> expected;  // rows parallax afterwards
    };
    for (const Case& c : {Case{{}, {}}, Case{{2, 5}, {2, 3, 4, 5}}, Case{{4}, {4}}}) {
        RowsSettings rows;
        // On an empty list this fills in the seven default rows; the second call, after the
        // marking, closes the gaps.
        rows.NormalizeSettings();
        ASSERT_EQ(rows.settings.size(), 7u);
        // Row numbers start at 1 and the list at 0. Marking 2 and 5 turns rows 3 and 4 into
        // parallax rows too, while an unmarked list stays unmarked.
        for (int idx : c.marked) rows.settings[idx - 1].paralax = true;
        rows.NormalizeSettings();
        std::vector<int> parallax;
        for (const RowSetting& r : rows.settings)
            if (r.paralax) parallax.push_back(r.idx);
        EXPECT_EQ(parallax, c.expected);
    }
    RowsSettings rows;
    rows.InitSettings();
    EXPECT_EQ(rows.GetRowByIndex(9), nullptr);
    // A second row numbered 3 goes to the end of the list, and the lookup returns the first match,
    // the default Col_3.
    rows.settings.push_back({3, "Second", false});
    EXPECT_EQ(rows.GetRowByIndex(3)->name, "Col_3");
}

class TripCameraRowsTest : public FollowCameraTest {};

TEST_F(TripCameraRowsTest, RowsBeforeInAndAfterTheBlockGoToFarMainAndClose) {
    // The layer names come from the build's data, so they have to be loaded before any mask is
    // built.
    ASSERT_TRUE(engine::BuildSettings::Load(std::string(TAVLIN_SOURCE_DIR) + "/data"));
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    auto* rigCam = rig->AddComponent<TripCamera>();
    auto make = [&](const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetParent(rig->transform(), false);
        return o->AddComponent<engine::Camera>();
    };
    rigCam->cameraFar = make("Far");
    rigCam->cameraMain = make("Main");
    rigCam->cameraClose = make("Close");
    auto mask = [](std::initializer_list<std::string_view> names) {
        return static_cast<int>(engine::BuildSettings::GetMask(names));
    };
    // With unknown names the masks on both sides could come out equal, and the comparisons below
    // would prove nothing.
    ASSERT_GE(engine::BuildSettings::NameToLayer("Col_5"), 0) << "the build's layers are loaded";

    rigCam->rowSettings.InitSettings();
    // Indexes 2 and 3 are rows Col_3 and Col_4. Rows before that block go to the far camera
    // together with Default, and rows after it go to the close camera together with ChatBubbles.
    rigCam->rowSettings.settings[2].paralax = rigCam->rowSettings.settings[3].paralax = true;
    rigCam->ApplyRowSettings(rigCam->rowSettings);
    EXPECT_EQ(rigCam->cameraFar->cullingMask, mask({"Col_1", "Col_2", "Default"}));
    EXPECT_EQ(rigCam->cameraMain->cullingMask, mask({"Col_3", "Col_4"}));
    EXPECT_EQ(rigCam->cameraClose->cullingMask, mask({"Col_5", "Col_6", "Col_7", "ChatBubbles"}));

    rigCam->rowSettings = {};
    rigCam->rowSettings.InitSettings();
    // Normalizing leaves a list without parallax rows as it is, so this call has to come before
    // the rows are applied; it makes Col_3 the block.
    rigCam->CheckRowSettings();
    rigCam->ApplyRowSettings(rigCam->rowSettings);
    EXPECT_EQ(rigCam->cameraMain->cullingMask, mask({"Col_3"})) << "without a parallax row Col_3 is the block";
}

TEST_F(FollowCameraTest, AimingWithoutAFocusTargetLooksRight) {
    Pelvorn* cam = MakeFollowCamera({.components = {R"({"type": "TripCamera"})"}});
    auto* rig = cam->GetComponent<TripCamera>();
    rig->camera2D = cam;
    rig->SetModifier(TripCamera::CameraModifier::Aim);
    EXPECT_FLOAT_EQ(cam->AimOffset.x, 10);
    // An offset that added up would read 20 after this call.
    rig->SetModifier(TripCamera::CameraModifier::Aim);
    EXPECT_FLOAT_EQ(cam->AimOffset.x, 10) << "a second aim in a row does nothing";
    rig->SetModifier(TripCamera::CameraModifier::None);
    EXPECT_FLOAT_EQ(cam->AimOffset.x, 0);
    // Switched off only after the modifier is back at None, so the next Aim is a real change and
    // not a skipped repeat.
    rig->doAimingAssist = false;
    rig->SetModifier(TripCamera::CameraModifier::Aim);
    EXPECT_FLOAT_EQ(cam->AimOffset.x, 0) << "without the assist only the modifier changes";
    EXPECT_EQ(rig->currentModifier, TripCamera::CameraModifier::Aim);
}

// ---- zones ----

class CameraZoneTest : public FollowCameraTest {};

TEST_F(CameraZoneTest, ShapesAndTheDistancePercentage) {
    Pelvorn* cam = MakeFollowCamera({});
    engine::GameObject* o = engine::GameObject::Create("Zone");
    o->transform()->SetPosition({10, 0, 0});
    o->transform()->SetLocalScale({4, 2, 1});
    // The camera has to be assigned before the zone wakes, so the object stays inactive until the
    // field is set.
    o->SetActive(false);
    auto* zone = o->AddComponent<BaseTrigger>();
    zone->pelvorn = cam;
    o->SetActive(true);
    // Scale 4 by 2 around (10, 0) reaches 2 sideways and 1 up, so (12, 1) is exactly the corner.
    EXPECT_TRUE(zone->IsInsideRectangle({12, 1, 0})) << "bounds included";
    EXPECT_FALSE(zone->IsInsideRectangle({12.01f, 0, 0}));
    zone->triggerShape = TriggerShape::CIRCLE;
    o->transform()->SetLocalScale({4, 4, 1});
    EXPECT_FALSE(zone->IsInsideCircle({12, 0, 0})) << "radius 2: a point 2 away is outside";
    EXPECT_TRUE(zone->IsInsideCircle({11.99f, 0, 0}));

    struct Case {
        const char* what;
        TriggerShape shape;
        // The share is the inner part of the zone where the result stays 0; from there it rises
        // evenly to 1 at the edge. At x 11 the point is 1 / 2 = 0.5 of the way out, so (0.5 -
        // 0.25) / (1 - 0.25) = 1 / 3. A size of 0 or a share of 1 makes a divisor 0, and the
        // result then is plain 0 inside and 1 outside.
        float sx, share, x, expected;
    };
    for (Case c : {Case{"a quarter of the way", TriggerShape::RECTANGLE, 4, 0.25f, 10.5f, 0},
                   Case{"at the edge", TriggerShape::RECTANGLE, 4, 0.25f, 12, 1},
                   Case{"half way", TriggerShape::RECTANGLE, 4, 0.25f, 11, 1.f / 3},
                   Case{"half way in a circle", TriggerShape::CIRCLE, 4, 0.25f, 11, 1.f / 3},
                   Case{"zero size, inside", TriggerShape::RECTANGLE, 0, 0.25f, 10, 0},
                   Case{"zero size, outside", TriggerShape::RECTANGLE, 0, 0.25f, 10.5f, 1},
                   Case{"inner share 1, inside", TriggerShape::RECTANGLE, 4, 1, 11.5f, 0},
                   Case{"inner share 1, outside", TriggerShape::RECTANGLE, 4, 1.5f, 13, 1}}) {
        SCOPED_TRACE(c.what);
        zone->triggerShape = c.shape;
        o->transform()->SetLocalScale({c.sx, c.shape == TriggerShape::CIRCLE ? c.sx : 2, 1});
        zone->_exclusiveInfluencePercentage = c.share;
        const float p = zone->GetDistanceToCenterPercentage({c.x, 0, 0});
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_NEAR(p, c.expected, 1e-4f);
    }
}

TEST_F(CameraZoneTest, ZoomZonesZoomAndTheOneEnteredLastOwnsTheZoom) {
    Pelvorn* cam = MakeFollowCamera({.halfHeight = 6, .pelvornFields = R"({"VerticalFollowSmoothness": 0})"});
    engine::Transform* target = Point(0, 0);
    cam->AddCameraTarget(target);
    // Zones are 8 wide, so one at x 10 covers 6 to 14: the target is outside at 0 and 30 and on
    // the centre at 10.
    auto zone = [&](float x, float zoom) {
        engine::GameObject* o = engine::GameObject::Create("Zoom");
        o->transform()->SetPosition({x, 0, 0});
        o->transform()->SetLocalScale({8, 8, 1});
        o->SetActive(false);
        auto* z = o->AddComponent<PelvornTriggerZoom>();
        z->pelvorn = cam;
        z->TargetZoom = zoom;
        o->SetActive(true);
        return z;
    };
    PelvornTriggerZoom* first = zone(10, 1.5f);
    Step(3);
    // The goal is the camera's size divided by the zone's zoom: 6 / 1.5 = 4. It is already known
    // while the target is still outside.
    EXPECT_FLOAT_EQ(first->ZoomGoal(), 4);
    target->SetPosition({10, 0, 0});
    Step(150);
    EXPECT_TRUE(first->insideCheck());
    EXPECT_NEAR(cam->HalfHeight(), 4, 0.01f) << "the inner share reaches the goal";
    target->SetPosition({30, 0, 0});
    Step(60);
    EXPECT_FALSE(first->insideCheck());
    EXPECT_NEAR(cam->HalfHeight(), 4, 0.01f) << "leaving without a reset keeps the size";

    // The target goes back in first, so the older zone's routine is running when the newer one
    // appears in the same place and takes over the camera's zoom ID.
    target->SetPosition({10, 0, 0});
    Step(30);
    PelvornTriggerZoom* second = zone(10, 3);  // its goal: 4 / 3
    Step(200);
    EXPECT_EQ(cam->CurrentZoomTriggerID, second->_instanceID);
    EXPECT_FALSE(first->insideDidntFinished) << "the older zone's routine ended";
    // The newer goal, 4 / 3 = 1.33, counts from the size of 4 reached by then. Counted from the
    // starting 6 it would be 2, which this bound rejects.
    EXPECT_LT(cam->HalfHeight(), 2.f) << "the newer zone zooms further in";
}

// ---- forward focus and limits ----

TEST_F(FollowCameraTest, ForwardFocusLooksAheadInBothModes) {
    struct Case {
        const char* what;
        bool progressive, maintain;
        // Proportional mode looks ahead by the speed itself: 2 units per second give 2. After
        // slowing to 1 the influence drops to 1, or stays at 2 when it is maintained.
        float speed, slowSpeed, expectedMoving, expectedAfter;
    };
    // View width 16 (half-height 4.5 at 16:9), RightFocus 0.25: the fixed offset is 4.
    for (Case c : {Case{"fixed, kept on stop", false, true, 3, 0, 4, 4},
                   Case{"fixed, dropped on stop", false, false, 3, 0, 4, 0},
                   Case{"proportional, kept when slowing", true, true, 2, 1, 2, 2},
                   Case{"proportional, follows the speed", true, false, 2, 1, 2, 1}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        Pelvorn* cam = MakeFollowCamera(
            {.halfHeight = 4.5f,
             .components = {std::string(R"({"type": "PelvornForwardFocus", "fields": {"Progressive": )") +
                            (c.progressive ? "true" : "false") + R"(, "MaintainInfluenceOnStop": )" +
                            (c.maintain ? "true" : "false") + "}}"}});
        auto* focus = cam->GetComponent<PelvornForwardFocus>();
        engine::Transform* target = Point(0, 0);
        cam->AddCameraTarget(target);
        float x = 0;
        // The position x carries over from one run to the next, because a restart at 0 would look
        // like a leap backwards to a component that reads movement.
        auto run = [&](float speed, int frames) {
            for (int i = 0; i < frames; ++i) {
                x += speed / 30;
                target->SetPosition({x, 0, 0});
                Step();
            }
        };
        // The 120 frames are four seconds, which lets the smoothed influence come within 0.05 of
        // its end value.
        run(c.speed, 120);
        EXPECT_NEAR(focus->lastFrameInfluence.x, c.expectedMoving, 0.05f);
        run(c.slowSpeed, 120);
        EXPECT_NEAR(focus->lastFrameInfluence.x, c.expectedAfter, 0.05f);
    }
}

TEST_F(FollowCameraTest, ForwardFocusWaitsAFrameAfterAResetAndAddsNothingWithoutTime) {
    Pelvorn* cam = MakeFollowCamera({.components = {R"({"type": "PelvornForwardFocus", "fields": {"Progressive": false}})"}});
    auto* focus = cam->GetComponent<PelvornForwardFocus>();
    Step(2);
    EXPECT_TRUE(focus->__enabled);
    cam->Reset(false);
    EXPECT_FALSE(focus->__enabled);
    Step();
    EXPECT_TRUE(focus->__enabled);
    // With a frame time of 0 no speed can be worked out, so the influence must be 0 and the stored
    // velocity must stay finite.
    focus->ApplyInfluence(0);
    EXPECT_EQ(focus->lastFrameInfluence.x, 0);
    EXPECT_TRUE(std::isfinite(focus->_hVel));
}

TEST_F(FollowCameraTest, LimitsOfSpeedAndDistance) {
    Pelvorn* cam = MakeFollowCamera({.halfHeight = 5, .aspect = 2,
                                     .components = {R"({"type": "PelvornLimitSpeed"})", R"({"type": "PelvornLimitDistance"})"}});
    auto* speed = cam->GetComponent<PelvornLimitSpeed>();
    // A step of 0.5 in 0.1 s is 5 units per second; the cap of 2 leaves 2 x 0.1 = 0.2.
    EXPECT_NEAR(speed->AdjustDelta(0.1f, {0.5f, 0, 0}).x, 0.2f, 1e-5f) << "5 units per second capped at 2";
    EXPECT_NEAR(speed->AdjustDelta(0, {0.5f, 0, 0}).x, 0.5f, 1e-5f) << "no time: the step passes";
    Step();
    // A still camera, its target 15 to the right of a 20-wide view: the speed limit holds the
    // camera, then the distance limit lengthens the step so it ends 8 behind the target.
    speed->MaxHorizontalSpeed = 0;
    // Following alone would move the camera 15 x 15 / 30 = 7.5 in this frame. The speed limit of 0
    // cancels that, so the 15 - 8 = 7 below comes from the distance limit alone.
    cam->AddCameraTarget(Point(15, 0));
    Step();
    EXPECT_NEAR(CamX(cam), 7, 1e-3f);
    // The smoothed position has to take over the limited value, or the next frame would start from
    // a place where the camera is not.
    EXPECT_NEAR(cam->CameraTargetPositionSmoothed().x, 7, 1e-3f) << "the smoothing goes on from the limit";
}

}  // namespace
}  // namespace tavlin::test
