// The small components around the follow cameras: an action fired when a camera starts to
// lead, an action that waits for a camera to stop, the black letterbox camera and the keeper of
// a secondary camera's size and texture.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/texture.h"
#include "game/camera/camera_render_reset_fix.h"
#include "game/camera/letterbox_camera.h"
#include "game/camera/trigger_on_camera_changed.h"
#include "game/camera/when_camera_stops.h"
#include "tests/game/camera/follow_camera_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin::test {

namespace {

class SmallCameraTest : public CameraExtensionTest {};

// The watched camera is made to lead twice in the test, so a repeating trigger ends at 2 runs and
// a one-time trigger at 1.
struct ChangeCase {
    const char* name;
    bool oneTime;
    int runsAtTheEnd;
};

class CameraChangedTrigger : public SmallCameraTest, public ::testing::WithParamInterface<ChangeCase> {};

// Another camera first, then the watched one, then each once more.
TEST_P(CameraChangedTrigger, FiresWhenItsCameraLeadsAndOneTimeIsSpentOnlyThere) {
    const ChangeCase& c = GetParam();
    Pelvorn* watched = MakeFollowCamera({.start = true, .id = "watched"});
    Pelvorn* other = MakeFollowCamera({.start = false, .id = "other"});
    engine::GameObject* o = engine::GameObject::Create("OnCamera");
    auto* fired = o->AddComponent<CountingAction>();
    auto* trigger = o->AddComponent<TriggerOnCameraChanged>();
    trigger->onCameraActive = fired;
    trigger->camera2D = watched;
    trigger->oneTime = c.oneTime;
    // The fields are filled in before this first frame, so the trigger starts with its camera and
    // action already known.
    Step(1);
    other->SetAsLeadingCamera();
    EXPECT_EQ(fired->runs, 0);
    // A change to some other camera must not use up a one-time trigger, or it would be spent
    // before its own camera ever led.
    EXPECT_FALSE(trigger->used);
    watched->SetAsLeadingCamera();
    EXPECT_EQ(fired->runs, 1);
    // The action is started by an event rather than by a character, so it receives a null caller.
    EXPECT_EQ(fired->lastCaller, nullptr);
    EXPECT_TRUE(trigger->used);
    other->SetAsLeadingCamera();
    watched->SetAsLeadingCamera();
    EXPECT_EQ(fired->runs, c.runsAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Uses, CameraChangedTrigger,
                         ::testing::Values(ChangeCase{"EveryTime", false, 2}, ChangeCase{"OneTime", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallCameraTest, AChangeWhileGameplayStandsStillFiresAndSpendsNothing) {
    Pelvorn* watched = MakeFollowCamera({.start = false, .id = "watched"});
    engine::GameObject* o = engine::GameObject::Create("OnCamera");
    auto* fired = o->AddComponent<CountingAction>();
    auto* trigger = o->AddComponent<TriggerOnCameraChanged>();
    trigger->onCameraActive = fired;
    trigger->camera2D = watched;
    trigger->oneTime = true;
    Step(1);
    TavlinGame::gameplayPaused(true);
    watched->SetAsLeadingCamera();
    // The change made during the pause is dropped, not queued: ending the pause fires nothing by
    // itself.
    EXPECT_EQ(fired->runs, 0);
    EXPECT_FALSE(trigger->used);
    TavlinGame::gameplayPaused(false);
    // No other camera leads in between, so the repeated call alone is enough to fire the trigger.
    watched->SetAsLeadingCamera();
    EXPECT_EQ(fired->runs, 1);
}

// Sets up a waiting action with two counters: `fired` counts what runs once the camera stands
// still, `next` counts the chained action, which does not wait for that.
class CameraStopsTest : public SmallCameraTest {
protected:
    void SetUp() override {
        SmallCameraTest::SetUp();
        // Stepped and moved by hand only: its movement is what the test sets.
        camera = MakeFollowCamera(
            {.pelvornFields = R"({"UpdateType": 2, "FollowHorizontal": false, "FollowVertical": false})"});
        engine::GameObject* o = engine::GameObject::Create("WhenStops");
        stops = o->AddComponent<WhenCameraStops>();
        fired = o->AddComponent<CountingAction>();
        next = o->AddComponent<CountingAction>();
        // Set before the first step, because a component that starts without a camera switches
        // itself off.
        stops->targetCamera = camera;
        stops->onCameraStops = fired;
        stops->nextAction = next;
        Step(1);
    }
    // Puts the camera at x and runs one update by hand, so its movement is the difference from the
    // previous call. Calling it twice with the same x leaves the camera still.
    void MoveCamera(float x) {
        camera->MoveCameraInstantlyToPosition({x, 0, 0}, true, false, false);
        camera->UpdateCamera(0.1f);
    }
    Pelvorn* camera = nullptr;
    WhenCameraStops* stops = nullptr;
    CountingAction* fired = nullptr;
    CountingAction* next = nullptr;
};

TEST_F(CameraStopsTest, AStillCameraFiresAtOnce) {
    MoveCamera(0);
    // The first call may still count as movement; the second, to the same place, leaves none.
    MoveCamera(0);
    stops->Action(nullptr);
    EXPECT_EQ(fired->runs, 1);
    EXPECT_EQ(next->runs, 1);
    // With the camera already still, the action runs within the call and no waiting routine is
    // left behind.
    EXPECT_FALSE(stops->routine.running());
}

TEST_F(CameraStopsTest, PerformedTwiceWhileMovingWaitsOnceFiresOnceAndChainsAtOnce) {
    MoveCamera(1);
    stops->Action(nullptr);
    // The second use chains the next action again but joins the wait already running, so `fired`
    // later goes up by one and not by two.
    stops->Action(nullptr);
    EXPECT_EQ(next->runs, 2);
    EXPECT_EQ(fired->runs, 0);
    // These frames do not update the camera, so its last movement stands and the wait goes on.
    Step(2);
    EXPECT_EQ(fired->runs, 0);
    MoveCamera(1);  // no further movement
    Step(1);
    EXPECT_EQ(fired->runs, 1);
    // Further frames with a still camera show that the wait has ended and does not fire again.
    Step(2);
    EXPECT_EQ(fired->runs, 1);
    EXPECT_FALSE(stops->routine.running());
}

TEST_F(SmallCameraTest, WithoutACameraItSwitchesItselfOffAndIgnoresUse) {
    engine::GameObject* o = engine::GameObject::Create("WhenStops");
    auto* stops = o->AddComponent<WhenCameraStops>();
    auto* fired = o->AddComponent<CountingAction>();
    stops->onCameraStops = fired;
    Step(1);
    EXPECT_FALSE(stops->enabled());
    // Called directly, which the disabled state does not prevent, so the method itself has to cope
    // with having no camera.
    stops->PerformedAction();
    EXPECT_EQ(fired->runs, 0);
}

TEST_F(SmallCameraTest, TheLetterboxCameraDrawsBlackFirstAndNothingElse) {
    engine::GameObject* o = engine::GameObject::Create("Letterbox");
    auto* camera = o->AddComponent<engine::Camera>();
    o->AddComponent<LetterboxCamera>();
    EXPECT_EQ(camera->depth, -3.4028235e38f);
    // The lowest finite float sorts before any other finite depth, so this camera draws first and
    // the others paint over its black. The literal above pins the same value in digits.
    EXPECT_EQ(camera->depth, -std::numeric_limits<float>::max());
    // An empty mask selects no layer, so the camera only clears the screen.
    EXPECT_EQ(camera->cullingMask, 0);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor.r, 0);
    EXPECT_EQ(camera->backgroundColor.a, 1);
}

TEST_F(SmallCameraTest, TheResetFixKeepsTheParentsSizeAndItsOwnTexture) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    auto* parentCamera = parent->AddComponent<engine::Camera>();
    parentCamera->orthographicSize = 7;
    engine::GameObject* o = engine::GameObject::Create("Secondary");
    o->transform()->SetParent(parent->transform(), false);
    auto* camera = o->AddComponent<engine::Camera>();
    auto* fix = o->AddComponent<cameraRenderResetFix>();
    fix->mycamera = camera;
    fix->r = engine::RenderTexture::Make(64, 36);
    Step(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
    EXPECT_EQ(camera->targetTexture, fix->r);
    // Both values are disturbed after the first frame. Their return after one more step shows that
    // they are applied again while running and not just once at the start.
    camera->targetTexture = engine::RenderTexture::Make(8, 8);
    parentCamera->orthographicSize = 3;
    Step(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
    EXPECT_EQ(camera->targetTexture, fix->r);
}

}  // namespace

}  // namespace tavlin::test
