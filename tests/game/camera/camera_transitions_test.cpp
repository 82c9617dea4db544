// Screen transitions: the step a transition runs through, its delay and events, a new
// transition cutting in, the cleared effect, and the timeline clip that covers the screen.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/camera/follow/camera_fade_playable.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "tests/game/camera/follow_camera_fixture.h"

namespace tavlin::test {
namespace {

class CameraTransitionsTest : public CameraExtensionTest {
protected:
    void SetUp() override {
        CameraExtensionTest::SetUp();
        // Not the start camera: that one covers the screen itself when the stage starts.
        Pelvorn* cam = MakeFollowCamera({.start = false, .components = {R"({"type": "PelvornTransitionsFX",
            "fields": {"TransitionShaderExit": 3, "SideExit": 2, "EaseTypeEnter": 3, "EaseTypeExit": 3}})"}});
        fx = cam->GetComponent<PelvornTransitionsFX>();
    }
    float MaterialStep() const { return fx->currentMaterial() ? fx->currentMaterial()->GetFloat("_Step") : -1; }
    PelvornTransitionsFX* fx = nullptr;
};

TEST_F(CameraTransitionsTest, AnExitCoversAnEnterUncoversAndANewOneStartsFromItsOwnStep) {
    engine::LogCapture log;
    int started = 0, exitEnded = 0, enterEnded = 0;
    fx->OnTransitionStarted.Subscribe([&] { ++started; });
    fx->OnTransitionExitEnded.Subscribe([&] { ++exitEnded; });
    fx->OnTransitionEnterEnded.Subscribe([&] { ++enterEnded; });
    fx->TransitionExit();
    EXPECT_TRUE(log.Contains("went to the stransition routine"));
    EXPECT_EQ(started, 1) << "raised at the call";
    ASSERT_NE(fx->currentMaterial(), nullptr);
    EXPECT_EQ(fx->currentMaterial()->shader()->name(), "Hidden/Pelvorn/TransitionsFX/Wipe");
    EXPECT_EQ(fx->currentMaterial()->GetInt("_Direction"), 2) << "the wipe's side";
    EXPECT_EQ(fx->currentMaterial()->GetInt("_Blinds"), 16);
    Step(6);  // 0.2 s of 0.5, linear, with a first step at the call
    EXPECT_NEAR(MaterialStep(), 7.f / 15, 1e-4f);
    fx->TransitionEnter();
    EXPECT_NEAR(MaterialStep(), 1 - 1.f / 15, 1e-4f) << "the enter starts fully covered";
    EXPECT_EQ(exitEnded, 0) << "the exit was cut off";
    Step(20);
    EXPECT_EQ(enterEnded, 1);
    EXPECT_EQ(fx->currentMaterial(), nullptr) << "uncovered: nothing drawn";
    EXPECT_FLOAT_EQ(fx->step(), 0);
}

TEST_F(CameraTransitionsTest, ADelayHoldsTheStepButNotTheStartedEvents) {
    fx->DurationExit = 0.5f;
    fx->DelayExit = 0.25f;
    int exitStarted = 0;
    fx->OnTransitionExitStarted.Subscribe([&] { ++exitStarted; });
    fx->TransitionExit();
    EXPECT_EQ(exitStarted, 1);
    Step(7);  // 0.233 s
    EXPECT_FLOAT_EQ(MaterialStep(), 0);
    Step(3);
    EXPECT_GT(MaterialStep(), 0);
    Step(20);
    EXPECT_FLOAT_EQ(MaterialStep(), 1) << "covered, and it stays drawn";
    fx->Clear();
    EXPECT_EQ(fx->currentMaterial(), nullptr);

    // No time at all: the end step at once, never a step that is not a number.
    fx->DurationExit = fx->DelayExit = 0;
    fx->TransitionExit();
    EXPECT_FLOAT_EQ(fx->step(), 1);
    EXPECT_FALSE(fx->transitioning());
}

TEST_F(CameraTransitionsTest, TheFadeClipGivesBothSidesItsDurationAndCovers) {
    engine::TimelineClip clip;
    clip.fields = engine::ordered_json::parse(R"({"transitionDuration": 2})");
    CameraFadePlayable playable(clip);
    playable._transitionFx = fx;
    playable.Cover();
    EXPECT_FLOAT_EQ(fx->DurationExit, 2);
    EXPECT_FLOAT_EQ(fx->DurationEnter, 2);
    Step(30);
    EXPECT_NEAR(fx->step(), 0.5f, 0.05f) << "covering over two seconds";
}

}  // namespace
}  // namespace tavlin::test
