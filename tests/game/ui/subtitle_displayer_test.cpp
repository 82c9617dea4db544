/*
 * Drives the subtitle display through a video player's started event and steps the engine to watch
 * two text elements cross-fade. The view takes the subtitle source and the player's event and
 * passes them to the displayer, which first fades both elements out and only then starts its own
 * clock. After that each new block, blank ones included, goes into the element that is not
 * showing, so the two take turns. The tests also cover the preference that turns subtitles off,
 * stopping, and text direction by language.
 */
#include "game/ui/subtitle_displayer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/video/video_player.h"
#include "game/registration.h"
#include "game/text/locale_manager.h"
#include "game/ui/subtitles_ugui.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;

class SubtitleDisplayerTest : public engine::test::EngineTest {
protected:
    // Game components are registered before any is added. The player and the displayer are
    // assigned to the view before the first step, so they are in place when it subscribes.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        GameObject* o = GameObject::Create("Subtitles");
        displayer = o->AddComponent<SubtitleDisplayer>();
        displayer->Text = GameObject::Create("Text")->AddComponent<engine::Text>();
        displayer->Text2 = GameObject::Create("Text2")->AddComponent<engine::Text>();
        displayer->FadeTime = 0.3f;
        player = o->AddComponent<engine::VideoPlayer>();
        view = o->AddComponent<SubtitlesUGUI>();
        view->_mediaPlayer = player;
        view->subtitleDisplayer = displayer;
        Step(2);  // the view subscribes a frame after its first run
    }
    // The preferences outlive a test's objects, so show_subs is reset here and cannot switch the
    // subtitles off for the next test.
    void TearDown() override {
        engine::Prefs::Reset();
        EngineTest::TearDown();
    }
    float Alpha(int which) const { return (which == 1 ? displayer->Text : displayer->Text2)->alpha(); }
    const std::string& Shown(int which) const { return (which == 1 ? displayer->Text : displayer->Text2)->text(); }

    SubtitleDisplayer* displayer = nullptr;
    engine::VideoPlayer* player = nullptr;
    SubtitlesUGUI* view = nullptr;
};

// Follows one run from the start event to the end of the list. The tags also show the conversion:
// a font colour becomes a color tag, and underline tags are dropped.
TEST_F(SubtitleDisplayerTest, TheClockStartsAfterBothFadesAndTheNewTextFadesInAThirdLater) {
    displayer->Text->SetText("left over");
    displayer->Text->SetAlpha(1);
    displayer->Text2->SetAlpha(1);
    engine::LogCapture log;
    view->SetSubtitles("1\n00:00:00,500 --> 00:00:01,000\n<font color=red>A</font>\n\n"
                       "2\n00:00:01,500 --> 00:00:02,000\n<u>B</u>\n\n");
    const float begun = engine::Time::time();
    player->started.Raise(player);
    EXPECT_EQ(Shown(1), "") << "both texts are emptied first";
    // The two opening fades take 0.3 s each, one after the other.
    float firstOut = -1, secondOut = -1, shownA = -1, inA = -1, shownB = -1;
    // Each time is kept the first time its condition holds, with -1 meaning not seen yet. The loop
    // ends when B appears, or after 150 frames so that a display that never gets there fails
    // instead of hanging.
    for (int frame = 0; frame < 150 && shownB < 0; ++frame) {
        Step();
        const float t = engine::Time::time() - begun;
        if (firstOut < 0 && Alpha(1) == 0) firstOut = t;
        // The second fade counts only once the first has finished, since they run one after the
        // other.
        if (secondOut < 0 && Alpha(2) == 0 && firstOut >= 0) secondOut = t;
        if (shownA < 0 && Shown(1) == "<color=red>A</color>\r\n") shownA = t;
        if (shownA >= 0 && inA < 0 && Alpha(1) > 0) inA = t;
        if (Shown(1) == "B\r\n") shownB = t;  // the blank before A and the gap took the other element
    }
    EXPECT_NEAR(firstOut, 0.3f, 0.05f);
    EXPECT_NEAR(secondOut, 0.6f, 0.05f);
    // Block 1 is due 0.5 s into the display clock, which began once the fades were over.
    EXPECT_NEAR(shownA, 0.6f + 0.5f, 0.07f);
    EXPECT_NEAR(inA - shownA, 0.1f, 0.05f) << "fade in FadeTime / 3 after the old one starts out";
    // The blocks are due at 0.5 s and 1.5 s, so B follows A by about a second; 0.9 leaves room for
    // frame steps.
    EXPECT_GT(shownB, shownA + 0.9f);
    // The gap between them showed the blank block in the element that had been out.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Subtitle 1 shown"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Subtitle 2 shown"));
    // Enough frames for B to run out and the display to finish, which disables both elements.
    Step(90);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Subtitles ended"));
    EXPECT_FALSE(displayer->Text->enabled());
    EXPECT_FALSE(displayer->Text2->enabled());
}

// A is due at once, so no blank comes before it and it takes the second element; the gap's blank
// then goes to the first. In the test above a blank came first, which put A in the first element.
TEST_F(SubtitleDisplayerTest, AGapShowsTheBlankBlockWithTheSameCrossFade) {
    view->SetSubtitles("1\n00:00:00,000 --> 00:00:00,500\nA\n\n2\n00:00:02,000 --> 00:00:03,000\nB\n\n");
    player->started.Raise(player);
    Step(20 + 18);  // the opening fades, then A for about half a second
    EXPECT_EQ(Shown(2), "A\r\n");
    Step(15);       // past A's end: the blank block swaps in
    EXPECT_EQ(Shown(1), "");
    EXPECT_EQ(Shown(2), "A\r\n") << "the old text fades out as it was";
    EXPECT_LT(Alpha(2), 1.0f);
}

// The preference works in reverse of its name: 1 turns subtitles off and 0 turns them on. While
// off, even the opening clear is skipped, so the old text stays.
TEST_F(SubtitleDisplayerTest, SubtitlesOffNeverStartTheDisplayAndAStopEndsIt) {
    engine::Prefs::SetInt("show_subs", 1);
    view->SetSubtitles("1\n00:00:00,000 --> 00:00:05,000\nA\n\n");
    displayer->Text->SetText("kept");
    player->started.Raise(player);
    Step(60);
    EXPECT_EQ(Shown(1), "kept");
    EXPECT_EQ(Shown(2), "");

    engine::Prefs::SetInt("show_subs", 0);
    player->started.Raise(player);
    Step(40);
    EXPECT_EQ(Shown(2), "A\r\n");
    view->StopSubtitle();
    Step();
    // The running display clears the flag itself when it sees it, so a later start is not stopped
    // by an old request.
    EXPECT_FALSE(displayer->stopSubtitle) << "the display took the stop";
    view->ClearText();
    EXPECT_EQ(Shown(2), "");
}

// The text is digits only, so the direction can come only from the language. Switching to English
// must undo both the direction and the thinner outline, as the same elements are used again.
TEST_F(SubtitleDisplayerTest, HebrewSubtitlesRunRightToLeftWhateverTheText) {
    auto* manager = GameObject::Create("Languages")->AddComponent<LocaleManager>();
    manager->SetLocaleName(LocaleManager::kHebrew);
    displayer->Text->SetText("1234");
    view->SetFontToLocale();
    EXPECT_TRUE(displayer->Text->isRightToLeftText);
    EXPECT_TRUE(displayer->Text2->isRightToLeftText);
    EXPECT_FLOAT_EQ(displayer->Text->outlineWidth(), 0.1f);
    manager->SetLocaleName(LocaleManager::kEnglish);
    view->SetFontToLocale();
    EXPECT_FALSE(displayer->Text->isRightToLeftText);
    EXPECT_FLOAT_EQ(displayer->Text->outlineWidth(), 0.25f);
}

}  // namespace
}  // namespace tavlin
