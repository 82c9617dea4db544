// The camera's boundaries: the 16:9 test box, the size cap, elastic limits, and the zones that
// animate new limits in from the view's present edges.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/camera/follow/pelvorn_numeric_boundaries.h"
#include "game/camera/follow/pelvorn_trigger_boundaries.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

class CameraBoundariesTest : public CameraExtensionTest {
protected:
    // A zone of world limits around x, wide enough to hold the follow point.
    static PelvornTriggerBoundaries* Zone(Pelvorn* cam, float x, float left, float right, bool starting) {
        engine::GameObject* o = engine::GameObject::Create("Bounds");
        o->transform()->SetPosition({x, 0, 0});
        o->transform()->SetLocalScale({20, 20, 1});
        o->SetActive(false);
        auto* z = o->AddComponent<PelvornTriggerBoundaries>();
        z->pelvorn = cam;
        z->AreBoundariesRelative = false;
        z->UseTopBoundary = z->UseBottomBoundary = false;
        z->LeftBoundary = left;
        z->RightBoundary = right;
        z->SetAsStartingBoundaries(starting);
        o->SetActive(true);
        return z;
    }
    static float CamX(const Pelvorn* c) { return c->transform()->position().x; }
};

TEST_F(CameraBoundariesTest, TheTestBoxIs16By9AndTheViewNeverOutgrowsTheLimits) {
    struct Case {
        const char* what;
        float halfHeight, aspect, left, right, expectedX, expectedHalf;
    };
    // The target far to the left: the camera stops at the left limit plus half the box.
    for (Case c : {Case{"2:1, height 10: the box is 17.78 wide", 5, 2, 0, 1000, 8.8889f, 5},
                   Case{"4:3 keeps its width", 3, 4.f / 3, 0, 1000, 4, 3},
                   Case{"20 apart at 16:9: half-height capped", 10, 16.f / 9, 0, 20, 10, 5.625f}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        Pelvorn* cam = MakeFollowCamera(
            {.x = 10, .halfHeight = c.halfHeight, .aspect = c.aspect,
             .components = {R"({"type": "PelvornNumericBoundaries", "fields": {"UseBottomBoundary": false,
                 "UseLeftBoundary": true, "LeftBoundary": )" + std::to_string(c.left) +
                            R"(, "UseRightBoundary": true, "RightBoundary": )" + std::to_string(c.right) + "}}"}});
        cam->AddCameraTarget(Point(-50, 0));
        Step(3);
        EXPECT_NEAR(cam->HalfHeight(), c.expectedHalf, 1e-3f);
        EXPECT_NEAR(CamX(cam), c.expectedX, 1e-3f);
        EXPECT_TRUE(cam->IsCameraPositionLeftBounded);
    }
}

TEST_F(CameraBoundariesTest, ElasticLimitsLetTheCameraOvershootAndPullItBack) {
    // Half-height 4.5 at 16:9: the view is 16 wide, so the camera's x rests at 8; it starts at 3,
    // past the limit.
    Pelvorn* cam = MakeFollowCamera(
        {.x = 3, .halfHeight = 4.5f,
         .components = {R"({"type": "PelvornNumericBoundaries", "fields": {"UseBottomBoundary": false,
             "UseLeftBoundary": true, "LeftBoundary": 0, "UseElasticBoundaries": true}})"}});
    cam->AddCameraTarget(Point(-50, 0));
    Step();
    EXPECT_GE(CamX(cam), 8 - 2 - 1e-3f) << "at most the elasticity size past the limit";
    EXPECT_LT(CamX(cam), 7);
    Step(14);  // half a second in all
    EXPECT_NEAR(CamX(cam), 8, 1e-3f) << "and back on it within the elasticity duration";
}

TEST_F(CameraBoundariesTest, ZonesAnimateNewLimitsFromTheViewsEdgeAndReEntryChangesNothing) {
    // View 16 wide; the follow point at 0 in the starting zone (limits -100..100).
    Pelvorn* cam = MakeFollowCamera({.halfHeight = 4.5f});
    engine::Transform* target = Point(0, 0);
    cam->AddCameraTarget(target);
    PelvornTriggerBoundaries* start = Zone(cam, 0, -100, 100, true);
    PelvornTriggerBoundaries* narrow = Zone(cam, 40, 30, 100, false);
    Step(3);
    auto* numeric = cam->GetComponent<PelvornNumericBoundaries>();
    ASSERT_NE(numeric, nullptr) << "the zone adds the numeric boundaries to the camera";
    EXPECT_EQ(numeric->CurrentBoundariesTrigger.get(), start);
    EXPECT_FLOAT_EQ(numeric->LeftBoundary, -100);
    EXPECT_FALSE(numeric->UseBottomBoundary) << "the zone's unused sides are off";

    // Into the narrow zone at 31: the camera still shows 23..39, left of the new limit 30.
    target->SetPosition({31, 0, 0});
    Step(1);
    const float edge = CamX(cam) - 8;
    Step(6);
    ASSERT_EQ(numeric->CurrentBoundariesTrigger.get(), narrow);
    EXPECT_FLOAT_EQ(numeric->TargetLeftBoundary, 30);
    EXPECT_GT(numeric->LeftBoundary, edge - 1e-3f) << "the limit starts at the view's edge";
    EXPECT_LT(numeric->LeftBoundary, 30) << "and is still on its way";
    Step(45);
    EXPECT_FLOAT_EQ(numeric->LeftBoundary, 30);
    EXPECT_NEAR(CamX(cam), 38, 1e-3f);

    // Leaving and coming back into the zone that holds starts nothing.
    bool started = false;
    numeric->OnBoundariesTransitionStarted.Subscribe([&] { started = true; });
    narrow->ExitedTrigger();
    narrow->EnteredTrigger();
    EXPECT_FALSE(started);
}

}  // namespace
}  // namespace tavlin::test
