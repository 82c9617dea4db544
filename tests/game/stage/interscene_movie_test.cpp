/*
 * Steps a cutscene player through its frames and checks what it does to the sound bank, the
 * subtitles, the game's cutscene flag, the skip prompt and the caller's callback. The fixture
 * writes a small asset tree into a temp folder, wires the movie's fields by hand and installs an
 * input backend that the tests set key by key. A test starts with Play, steps until the video is
 * prepared, then ends it by the player's end event, by Stop or by a held skip. A stop is spread
 * over several frames, so the tests keep stepping before they check the final state.
 */
#include "game/stage/interscene_movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/io/files.h"
#include "engine/sound/sound_engine.h"
#include "engine/ui/text.h"
#include "game/tavlin_game.h"
#include "engine/io/prefs.h"
#include "game/text/locale_manager.h"
#include "tests/game/core/root_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

class IntersceneMovieTest : public test::RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        assets = fs::temp_directory_path() /
                 ("tavlin_movie_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(assets);
        fs::create_directories(assets / "Movies");
        fs::create_directories(assets / "Subtitles" / "en_GB");
        fs::create_directories(assets / "Subtitles" / "zh");
        engine::Files::WriteAllText(assets / "Movies" / "intro_02.json", R"({"duration": 30})");
        engine::Files::WriteAllText(assets / "Subtitles" / "en_GB" / "intro_02.srt", "\xEF\xBB\xBF<u>Hello</u>");
        engine::Files::WriteAllText(assets / "Subtitles" / "zh" / "intro_02.srt", "\xEF\xBB\xBF<font color=red>Ni hao</font>");
        engine::Application::SetStreamingAssetsPath(assets.string());
        auto backend = std::make_unique<engine::TestInputBackend>();
        // The raw pointer is taken before the move, because Input owns the backend afterwards and
        // the tests still need it to set keys.
        keys = backend.get();
        engine::Input::SetBackend(std::move(backend));
        MakeRoot({.inputManager = false, .switcher = false});
        Step();

        GameObject* canvasObject = GameObject::Create("MovieCanvas");
        canvasObject->AddComponent<engine::Canvas>();
        GameObject* o = GameObject::Create("Movie");
        o->transform()->SetParent(canvasObject->transform());
        // The object stays inactive while its components and fields are wired, so whatever the
        // movie does on activation finds them already set.
        o->SetActive(false);
        o->AddComponent<engine::RawImage>();
        movie = o->AddComponent<IntersceneMovie>();
        movie->mPlayer = o->AddComponent<engine::VideoPlayer>();
        movie->subs = o->AddComponent<SubtitlesUGUI>();
        caption = GameObject::Create("SkipText");
        caption->AddComponent<engine::Text>();
        movie->skipText = caption;
        movie->skipProgress = GameObject::Create("SkipProgress")->AddComponent<engine::Image>();
        o->SetActive(true);
        Step();
    }
    void TearDown() override {
        // One test writes show_subs, which would otherwise carry over into the next test.
        engine::Prefs::Reset();
        RootTest::TearDown();
        fs::remove_all(assets);
    }
    static IntroData Intro(const char* name = "intro_02.m4v") { return {name, "Bank_Intro_02", "Play_intro_02", "intro_02"}; }
    // Counts log lines that begin with the event name. The space after the name stops a longer
    // name from matching, so Play_intro_02 does not count a line for Play_intro_021.
    static int Posts(const std::string& event) {
        auto lines = engine::SoundEngine::LogLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind("post " + event + " ", 0) == 0;
        }));
    }
    // One frame with the hold input held (or not) and a key held (or not).
    void Frame(bool hold, bool key) {
        // Key and hold are both set before the step, so the frame that runs sees them.
        keys->SetKey(engine::KeyCode::Space, key);
        test::MakeInput({.holdTouchHold = hold});
        Step();
    }

    fs::path assets;
    engine::TestInputBackend* keys = nullptr;
    IntersceneMovie* movie = nullptr;
    GameObject* caption = nullptr;
};

TEST_F(IntersceneMovieTest, PlayLoadsBankAndSubtitlesHoldsTheCutsceneAndNarratesOnceReady) {
    int stopped = 0;
    movie->Play(Intro(), [&] { ++stopped; });
    EXPECT_TRUE(TavlinGame::isShowingCutscene());
    EXPECT_TRUE(movie->isPlaying);
    EXPECT_TRUE(engine::SoundEngine::IsBankLoaded("Bank_Intro_02"));
    // The entry names intro_02.m4v, and the ending is swapped for mp4 on the way to the player.
    EXPECT_EQ(movie->mPlayer->url(), assets.string() + "/Movies/intro_02.mp4");
    // Both the byte order mark and the underline tags from the file are gone from the cached text.
    EXPECT_EQ(movie->subs->cachedData, "Hello");
    EXPECT_TRUE(movie->canvas->enabled());
    Step(3);
    EXPECT_EQ(Posts("Play_intro_02"), 1);
    EXPECT_TRUE(movie->targetVideo->enabled());
    // The end of the video unloads the bank and stops over five frames.
    movie->mPlayer->loopPointReached.Raise(movie->mPlayer.get());
    // The bank goes at once, before any further frame; the flag, the canvas and the callback wait
    // for the steps below.
    EXPECT_FALSE(engine::SoundEngine::IsBankLoaded("Bank_Intro_02"));
    Step(6);
    EXPECT_FALSE(TavlinGame::isShowingCutscene());
    EXPECT_FALSE(movie->isPlaying);
    EXPECT_FALSE(movie->canvas->enabled());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Posts("Stop_music_cinematic"), 1);
}

TEST_F(IntersceneMovieTest, AnEntryWithoutAMovieEndsAtOnceAndHoldsNobody) {
    int stopped = 0;
    // With an empty file name Play calls the callback before it returns, so no step is needed
    // here.
    movie->Play(Intro(""), [&] { ++stopped; });
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(movie->isPlaying);
    EXPECT_FALSE(TavlinGame::isShowingCutscene());
    EXPECT_EQ(movie->mPlayer->url(), "");
}

TEST_F(IntersceneMovieTest, SubtitleFolderFollowsTheLanguageAndTheSwitch) {
    EXPECT_STREQ(IntersceneMovie::GetSubFolder(35), "en_GB");
    EXPECT_STREQ(IntersceneMovie::GetSubFolder(41), "zh");
    EXPECT_STREQ(IntersceneMovie::GetSubFolder(27), "pol_PL");
    // Simplified Chinese has no table here: the number stays, the folder follows it.
    GameObject::Create("Languages")->AddComponent<LocaleManager>()->SetLocaleName(40);
    movie->Play(Intro());
    // This text exists only in the zh folder, so it also proves which folder was read. The font
    // tag comes out as a color tag.
    EXPECT_EQ(movie->subs->cachedData, "<color=red>Ni hao</color>");
    // Cleared so that the empty text after the next Play cannot be left over from this one, nor
    // the old text be mistaken for a new load.
    movie->subs->cachedData.clear();
    // The value 1 turns subtitles off, and 0 below turns them on again so that the bad name is
    // really tried.
    engine::Prefs::SetInt("show_subs", 1);
    movie->Play(Intro());
    EXPECT_EQ(movie->subs->cachedData, "");
    // A name that tries to leave the subtitle folder is refused and the movie still plays.
    engine::Prefs::SetInt("show_subs", 0);
    engine::LogCapture log;
    movie->Play(Intro("intro_m4v_02.mp4"));  // only a name that ends in m4v is renamed
    EXPECT_EQ(movie->mPlayer->url(), assets.string() + "/Movies/intro_m4v_02.mp4");
    IntroData bad = Intro();
    bad.subtilesName = "../../secret";
    movie->Play(bad);
    EXPECT_TRUE(movie->isPlaying);
    EXPECT_TRUE(log.Contains("../../secret"));
}

TEST_F(IntersceneMovieTest, HoldingTwoSecondsSkipsAndTheCallbackComesOnce) {
    int stopped = 0;
    movie->Play(Intro(), [&] { ++stopped; });
    Step(2);
    Frame(false, true);  // a key goes down: the caption comes up
    EXPECT_TRUE(caption->activeSelf());
    EXPECT_TRUE(movie->skipVisible);
    const float dt = engine::Engine::kHeadlessFrame;
    int frames = 0;
    // A frame is a thirtieth of a second, so about 60 frames fill the two seconds. The cap of 200
    // ends the loop if the time never grows.
    while (movie->skipPressedTime < movie->cutsceneSkipDelay && frames < 200) {
        Frame(true, true);
        ++frames;
    }
    // Whole frames are counted, so the total may be off by up to one frame.
    EXPECT_NEAR(frames * dt, 2.0f, dt + 1e-4f);
    EXPECT_TRUE(movie->isPlaying);  // the stop takes five frames, and holding on starts it again
    for (int i = 0; i < 8; ++i) Frame(true, true);
    EXPECT_FALSE(movie->isPlaying);
    EXPECT_FALSE(TavlinGame::isShowingCutscene());
    EXPECT_EQ(stopped, 1);
    // Each restarted stop posts the music event again, hence more than one, while the callback
    // above still comes once.
    EXPECT_GT(Posts("Stop_music_cinematic"), 1);
    EXPECT_TRUE(engine::SoundEngine::IsBankLoaded("Bank_Intro_02"));  // a skipped movie keeps its bank
}

TEST_F(IntersceneMovieTest, TheStopRunsToItsEndEvenWhenTheMovieGoesAndNamesItsCallback) {
    int stopped = 0;
    movie->Play(Intro(), [&] { ++stopped; });
    Step(2);
    engine::LogCapture log;
    movie->Stop();
    Step();
    // The movie pointer must not be used after this. The checks below go through the game flag and
    // the counter instead.
    engine::DestroyNow(movie->transform()->parent()->gameObject());  // the whole movie canvas
    Step(8);
    EXPECT_FALSE(TavlinGame::isShowingCutscene());
    EXPECT_EQ(stopped, 1);
    // The trace line between the last step's two names the callback itself.
    const auto& entries = log.entries();
    auto at = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.text == "123"; });
    ASSERT_NE(at, entries.end());
    // The entry before this one is read next, so it must not be the first.
    ASSERT_NE(at, entries.begin());
    // The callback's own type name is wanted, not the plain word; a lambda was passed to Play, so
    // its name should say so.
    EXPECT_NE((at - 1)->text, "callback");
    EXPECT_NE((at - 1)->text.find("lambda"), std::string::npos) << (at - 1)->text;
}

TEST_F(IntersceneMovieTest, ReleasingAfterOneSecondDrainsForOneSecondAndHidesHalfASecondLater) {
    movie->Play(Intro());
    Step(2);
    Frame(false, true);
    const float dt = engine::Engine::kHeadlessFrame;
    for (int i = 0; i < 30; ++i) Frame(true, true);  // one second
    EXPECT_NEAR(movie->skipPressedTime, 1.0f, 1e-4f);
    // One second held out of the two needed gives 1 / 2 = 0.5.
    EXPECT_NEAR(movie->skipProgress->fillAmount(), 0.5f, 1e-4f);
    int drained = 0;
    // The time drains as fast as it filled, so about 30 frames bring it back to zero.
    while (movie->skipPressedTime > 0 && drained < 100) {
        Frame(false, false);
        ++drained;
    }
    EXPECT_NEAR(drained * dt, 1.0f, dt + 1e-4f);
    EXPECT_TRUE(caption->activeSelf());
    int hidden = 0;
    // The caption outlasts the empty progress by half a second, about 15 frames.
    while (caption->activeSelf() && hidden < 100) {
        Frame(false, false);
        ++hidden;
    }
    EXPECT_NEAR(hidden * dt, 0.5f, dt + 1e-4f);
    EXPECT_TRUE(movie->isPlaying);
}

TEST_F(IntersceneMovieTest, AFocusLossDuringOneMovieDoesNotSilenceTheNext) {
    movie->Play(Intro());
    Step(2);  // prepared and narrated
    engine::Engine::SetFocus(false);
    EXPECT_TRUE(movie->wasOnPause);
    EXPECT_TRUE(movie->mPlayer->isPaused());
    engine::Engine::SetFocus(true);
    Step(2);
    movie->Stop();
    Step(6);
    // Counted afresh because the first movie has already narrated; only the increase belongs to
    // the second one.
    int before = Posts("Play_intro_02");
    movie->Play(Intro());
    Step(3);
    EXPECT_EQ(Posts("Play_intro_02"), before + 1);
}

}  // namespace
}  // namespace tavlin
