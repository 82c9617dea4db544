// The fade's wait counted in ready frames, the full-screen picture and its closing key, the one
// tutorial picture at a time, and the movie names a stage may ask for.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/actions/fade_actions.h"
#include "game/actions/screen_actions.h"
#include "game/camera/follow/pelvorn_transitions_fx.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/stage/interscene_movie.h"
#include "game/hud/full_screen_image_canvas.h"
#include "tests/game/camera/follow_camera_fixture.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin::test {
namespace {

// Covers actions that take over the screen: a fade, a full-screen picture, a sliding tutorial
// picture and a movie. Some of them leave their mark in static state, namely stopped time and the
// flag that a tutorial picture is showing. TearDown therefore resets both before the scene is
// taken down, or a later test would start with them still set.
class ScreenActionsTest : public ChildrenTest {
protected:
    void TearDown() override {
        TavlinGame::StopGame(false, false);
        GA_Change_Tutorial_Sprite::on = false;
        ChildrenTest::TearDown();
    }
    // Every action gets an object of its own. The name is more than a label, since it appears in
    // the messages the action logs.
    template <class T> static T* Action(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(ScreenActionsTest, TheFadeUncoversAfterReadyFramesOnTheCameraThatLeadsThen) {
    engine::RegisterEngineComponents();
    const std::string fx = R"({"type": "PelvornTransitionsFX"})";
    Pelvorn* first = MakeFollowCamera({.start = false, .components = {fx}, .id = "first"});
    Pelvorn* second = MakeFollowCamera({.start = false, .components = {fx}, .id = "second"});
    ASSERT_TRUE(first && second);
    int uncoveredFirst = 0, uncoveredSecond = 0;
    // Each camera has its own counter, so the test can tell which one was uncovered as well as
    // whether it happened.
    first->GetComponent<PelvornTransitionsFX>()->OnTransitionEnterStarted.Subscribe([&] { ++uncoveredFirst; });
    second->GetComponent<PelvornTransitionsFX>()->OnTransitionEnterStarted.Subscribe([&] { ++uncoveredSecond; });
    Pelvorn::currentCamera = first;

    auto* fade = Action<GA_Transition_Fade>("Fade");
    fade->durationBetween = 0.5f;  // 15 frames
    fade->Action(nullptr);
    EXPECT_GT(first->GetComponent<PelvornTransitionsFX>()->DurationExit, 0.99f);
    Step(5);
    TavlinGame::gameplayPaused(true);
    const float counted = fade->timer;
    // Sixty frames are four times the wait of 15, so the fade would have uncovered here if paused
    // frames counted.
    Step(60);
    EXPECT_FLOAT_EQ(fade->timer, counted) << "paused frames count nothing";
    EXPECT_EQ(uncoveredFirst + uncoveredSecond, 0);
    TavlinGame::gameplayPaused(false);
    // A checkpoint restore stops the action's routines: the uncover still comes.
    fade->RestoreFromSave(fade->ProcessSave());
    // The camera is switched during the wait, so the fade has to look up the leading camera when
    // it uncovers, not keep the one it had at the start.
    Pelvorn::currentCamera = second;
    Step(7);
    EXPECT_EQ(uncoveredSecond, 0) << "still short of half a second of play";
    // The ready frames now come to 5 + 7 + 5 = 17, past the 15 needed, where the check before
    // stood at 12. Had the restore begun the count anew, only 12 would have passed and nothing
    // would uncover yet.
    Step(5);
    EXPECT_EQ(uncoveredSecond, 1);
    EXPECT_EQ(uncoveredFirst, 0) << "the camera it covered no longer leads";
}

TEST_F(ScreenActionsTest, ThePictureClosesOnTheFifthFrameAfterAnUnpausedPress) {
    CharacterControler* boy = Boy(true);
    Step();
    engine::GameObject* canvas = engine::GameObject::Create("Picture canvas");
    // The canvas starts inactive, so the activeSelf check after the action shows that the action
    // switched it on.
    canvas->SetActive(false);
    auto* picture = canvas->AddComponent<FullScreenImageCanvas>();
    picture->showedImage = canvas->AddComponent<engine::Image>();
    auto* show = Action<GA_Show_Fullscreen_Image>("Picture");
    show->fullScreenImageObject = picture;
    show->image = engine::Sprite::Create("page", {0, 0, 64, 64});
    show->Action(boy->gameObject());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "time stops";
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(picture->showedImage->sprite, show->image);

    TavlinGame::gameplayPaused(true);
    MakeInput({.specialActionDown = true});
    // Update is called by hand, so each call stands for one frame and the distance from the press
    // can be counted exactly.
    show->Update();
    EXPECT_TRUE(show->showing) << "a paused press is ignored";
    TavlinGame::gameplayPaused(false);
    // The same press is accepted once play is ready. It clears showing at once, but the canvas and
    // the stopped time last until the fifth update after it.
    show->Update();
    EXPECT_FALSE(show->showing);
    MakeInput({});
    for (int frame = 1; frame < 5; ++frame) {
        show->Update();
        EXPECT_TRUE(canvas->activeSelf()) << "frame " << frame << " after the press";
    }
    show->Update();
    EXPECT_FALSE(canvas->activeSelf()) << "the fifth frame after the press";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // On closing, the child who opened the picture is put in a waiting state, so the key that
    // closed it does not also trigger something in play.
    EXPECT_NE(dynamic_cast<State_WaitAndExecute*>(boy->currentState().get()), nullptr)
        << "the closing press starts nothing";

    // Switched off while it shows, it gives time back.
    show->Action(nullptr);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    // Disabling closes the picture immediately, without the frames counted after a press.
    // Otherwise time would stay at 0 with nothing left to restart it.
    show->SetEnabled(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(ScreenActionsTest, OneTutorialPictureShowsAtATime) {
    auto picture = [](const std::string& name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        // The place differs from zero on both axes, so the checks can tell an untouched image (x
        // still 7) from a moved one, and show that sliding keeps y at 3.
        o->transform()->SetAnchoredPosition({7, 3});
        return o->AddComponent<engine::Image>();
    };
    engine::Image* firstImage = picture("First");
    engine::Image* secondImage = picture("Second");
    auto slide = [](engine::Image* image, bool on) {
        auto* a = Action<GA_Change_Tutorial_Sprite>("Slide");
        a->target = image;
        a->sprite = engine::Sprite::Create("tip", {0, 0, 200, 100});  // 2 x 1 world units
        a->turnOn = on;
        a->fadeInTime = a->fadeOutTime = 0.2f;
        return a;
    };
    slide(secondImage, false)->Action(nullptr);
    Step(3);
    EXPECT_FLOAT_EQ(secondImage->transform()->anchoredPosition().x, 7) << "turning off when none is on does nothing";
    slide(firstImage, true)->Action(nullptr);
    // No Step has run yet: the action itself sizes the image to the sprite's width of 200 and puts
    // it that far to the left.
    EXPECT_FLOAT_EQ(firstImage->transform()->anchoredPosition().x, -200) << "it starts one width out";
    EXPECT_FLOAT_EQ(firstImage->transform()->sizeDelta().x, 200);
    // Asked for while the first picture is still sliding in. The refusal leaves the second image
    // without a sprite and in its old place.
    slide(secondImage, true)->Action(nullptr);
    Step(10);
    EXPECT_EQ(secondImage->sprite, nullptr) << "a second picture is ignored";
    EXPECT_FLOAT_EQ(secondImage->transform()->anchoredPosition().x, 7);
    // Half of the width is 100, so the resting place has to lie between 50 and 100.
    EXPECT_GE(firstImage->transform()->anchoredPosition().x, 50);
    EXPECT_LT(firstImage->transform()->anchoredPosition().x, 100) << "it rests short of half a width in";
    EXPECT_FLOAT_EQ(firstImage->transform()->anchoredPosition().y, 3);

    // The first picture goes with its stage: the next one may show.
    engine::DestroyNow(firstImage->gameObject());
    slide(secondImage, true)->Action(nullptr);
    EXPECT_NE(secondImage->sprite, nullptr);
}

TEST_F(ScreenActionsTest, MovieNamesMustBePlainFileNames) {
    // An empty name is accepted, and dots are fine inside a name. Either kind of slash or a bare
    // ".." is refused.
    for (auto [name, accepted] : {std::pair{"intro_03.mp4", true}, std::pair{"", true}, std::pair{"../x", false},
                                  std::pair{"a/b", false}, std::pair{"/x", false}, std::pair{"..", false},
                                  std::pair{"a\\b", false}})
        EXPECT_EQ(GA_UseIntersceneMovie::AcceptableName(name), accepted) << name;

    auto* player = engine::GameObject::Create("Movie")->AddComponent<IntersceneMovie>();
    engine::LogCapture log;
    auto* movie = Action<GA_UseIntersceneMovie>("Movie action");
    // Only the subtitle name is bad and the movie name is fine, yet the whole action is refused
    // and the player does not start.
    movie->subtiles = "../../settings";
    movie->movieName = "intro.mp4";
    movie->Action(nullptr);
    EXPECT_TRUE(log.Contains("GA_UseIntersceneMovie Movie action refuses the name \"../../settings\""));
    EXPECT_FALSE(player->isPlaying);

    // The player itself plays no name that reaches out of its folder, and says so at once.
    bool ended = false;
    IntroData bad;
    bad.introName = "../escape.mp4";
    // The callback must run inside Play even though nothing is shown, so that whoever waits for
    // the movie's end can go on.
    player->Play(bad, [&] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(player->isPlaying);
}

}  // namespace
}  // namespace tavlin::test
