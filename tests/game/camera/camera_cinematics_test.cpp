// Cinematics: the timing of a sequence, its zoom and return, holding until told, pausing, the
// refusal to play again before the return ends, and the letterbox bars.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/camera/follow/pelvorn_cinematics.h"
#include "game/camera/follow/pelvorn_letterbox.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

class CameraCinematicsTest : public CameraExtensionTest {
protected:
    void SetUp() override {
        CameraExtensionTest::SetUp();
        // The half-height of 4 is the wake-up size that the zooms divide: a zoom of 2 shows a
        // half-height of 2.
        cam = MakeFollowCamera({.halfHeight = 4, .pelvornFields = R"({"VerticalFollowSmoothness": 0})",
                                .components = {R"({"type": "PelvornCinematics", "fields": {"LetterboxAnimDuration": 0.5}})"}});
        cinematics = cam->GetComponent<PelvornCinematics>();
        cam->AddCameraTarget(Point(0, 0));
        Step(2);
    }
    float CamX() const { return cam->transform()->position().x; }
    Pelvorn* cam = nullptr;
    PelvornCinematics* cinematics = nullptr;
};

// At 30 frames a second the first target is reached near frame 30 and held to 60, the second is
// reached near 90 and held to 120, and the return ends near 150. The checks fall at frames 31, 55,
// 93, 133 and 163, so each lands inside a phase and not on its edge.
TEST_F(CameraCinematicsTest, TwoTargetsTakeASecondEachWayAndHoldAndTheReturnRestoresTheSize) {
    cinematics->AddCinematicTarget(Point(10, 0), 1, 1, 2);
    cinematics->AddCinematicTarget(Point(20, 0), 1, 1, 1);
    std::vector<int> reached;
    int ended = 0;
    cinematics->CinematicReachedTarget.Subscribe([&](int i) { reached.push_back(i); });
    cinematics->CinematicEnded.Subscribe([&] { ++ended; });
    cam->UpdateScreenSize(3, 0, EaseType::Linear, true);  // zoomed before the sequence
    cinematics->Play();
    EXPECT_TRUE(cinematics->IsPlaying());
    Step(31);
    EXPECT_EQ(reached, std::vector<int>{0});
    EXPECT_NEAR(CamX(), 10, 1e-3f);
    // 4 / 2 = 2; dividing the zoomed size of 3 would give 1.5.
    EXPECT_NEAR(cam->HalfHeight(), 2, 1e-3f) << "the wake-up size over the zoom";
    Step(24);
    EXPECT_NEAR(CamX(), 10, 1e-3f) << "holding";
    Step(38);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_NEAR(CamX(), 20, 1e-3f);
    Step(40);
    EXPECT_EQ(ended, 0) << "returning";
    // Had this been accepted, a new sequence of several seconds would still be playing 30 frames
    // later.
    cinematics->Play();  // refused until the return ends
    Step(30);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(cinematics->IsPlaying());
    EXPECT_NEAR(CamX(), 0, 0.05f) << "back where following puts it";
    EXPECT_NEAR(cam->HalfHeight(), 3, 1e-3f) << "the size at Play";
    ASSERT_NE(cinematics->letterbox(), nullptr);
    EXPECT_NEAR(cinematics->letterbox()->Amount, 0, 1e-4f) << "the bars went again";
}

TEST_F(CameraCinematicsTest, HoldingUntilToldPausingAndStopThenPlay) {
    engine::Transform* spot = Point(10, 0);
    cinematics->AddCinematicTarget(spot, 0.5f, -1, 0);
    engine::LogCapture log;
    cinematics->Play();
    Step(20);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "1 is used")) << "a zoom of 0 counts as 1";
    EXPECT_NEAR(cam->HalfHeight(), 4, 1e-3f);
    EXPECT_NEAR(cinematics->letterbox()->Amount, 0.1f, 1e-4f) << "the bars are in";
    Step(90);
    EXPECT_TRUE(cinematics->IsPlaying()) << "a negative hold waits";
    cinematics->Pause();
    // Moved during the pause, so that the camera can only get to 14 by reading the target's
    // position again after Unpause.
    spot->SetPosition({14, 0, 0});
    Step(10);
    EXPECT_NEAR(CamX(), 10, 1e-3f) << "paused where it was";
    cinematics->Unpause();
    Step(2);
    EXPECT_NEAR(CamX(), 14, 1e-3f) << "the hold follows the target";
    // No second target exists, so ending the hold starts the return.
    cinematics->GoToNextTarget();
    Step(2);
    // Refused as well: a sequence started here would reach its endless hold and still be playing
    // after the 40 frames below.
    cinematics->Play();
    EXPECT_TRUE(cinematics->IsPlaying()) << "returning";
    Step(40);
    EXPECT_FALSE(cinematics->IsPlaying());
    int started = 0;
    // Subscribed only now, so the Play at the top of the test isn't counted.
    cinematics->CinematicStarted.Subscribe([&] { ++started; });
    cinematics->Play();
    cinematics->Stop();
    cinematics->Play();
    EXPECT_EQ(started, 1) << "Stop then Play starts nothing while the return runs";

    // Lets the return finish, so that the next Play meets its empty list and not a running return.
    Step(40);
    cinematics->Play(std::vector<CinematicTarget>{}, false);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No cinematic targets added to the list"));
}

TEST_F(CameraCinematicsTest, ATargetDestroyedOnTheWayEndsItsGoTo) {
    engine::Transform* spot = Point(10, 0);
    cinematics->AddCinematicTarget(spot, 1, 1, 1);
    cinematics->AddCinematicTarget(Point(-10, 0), 0, 0, 1);
    std::vector<int> reached;
    cinematics->CinematicReachedTarget.Subscribe([&](int i) { reached.push_back(i); });
    cinematics->Play();
    // Ten frames are a third of the one-second way to the spot.
    Step(10);
    engine::DestroyNow(spot->gameObject());
    Step(3);
    // The index is the place in the list, not a count of arrivals: target 0 is never reported, and
    // target 1, which takes no time to reach, reports 1.
    EXPECT_EQ(reached, std::vector<int>{1}) << "on to the next target at once";
}

}  // namespace
}  // namespace tavlin::test
