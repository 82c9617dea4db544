// The music emitter: one interval for every interface sound, the one instance, the menu music,
// the music callbacks and the start-up volumes.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "game/audio/music_emiter.h"
#include "tests/game/audio/audio_fixture.h"

namespace tavlin::test {
namespace {

// Checks the emitter through the posts, volumes and callbacks the sound engine records. MakeEmiter
// builds one with a child object for the interface sounds; music goes out on the emitter's own
// object. Much of the state is static, such as the instance, the playing flag, the callback id and
// the event list, so tests that loop over cases reset the engine and register the components again
// for each one.
class MusicEmiterTest : public AudioTest {
protected:
    // The time scale and the stored settings are put back here so that one test's values do not
    // reach the next.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Prefs::Reset();
        AudioTest::TearDown();
    }
    // The object is inactive until the menu flag and the click object are set, so the emitter
    // finds both when it wakes.
    MusicEmiter* MakeEmiter(bool menu = false, const std::string& name = "Emiter") {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        auto* e = o->AddComponent<MusicEmiter>();
        e->mainMenuInstance = menu;
        engine::GameObject* clicks = engine::GameObject::Create("Clicks");
        clicks->transform()->SetParent(o->transform(), false);
        e->clickEmiterObject = clicks;
        o->SetActive(true);
        return e;
    }
};

TEST_F(MusicEmiterTest, InterfaceSoundsShareOneIntervalOnTheGameClock) {
    struct Case {
        const char* name;
        float gap;       // game seconds between the two requests
        float timeScale;
        bool second;     // the second sound is posted
    };
    // The limit lies between 0.049 and 0.06 s. The last case steps 0.06 s with the time scale at
    // 0, so no game time passes and the second sound is dropped although the frame was long
    // enough.
    const Case cases[] = {
        {"0.03 apart", 0.03f, 1, false}, {"0.049 apart", 0.049f, 1, false}, {"0.06 apart", 0.06f, 1, true},
        {"time stands still", 0.06f, 0, false},
    };
    using Play = void (*)(MusicEmiter*);
    const Play sounds[] = {[](MusicEmiter* e) { e->ClickForward(); }, [](MusicEmiter* e) { e->ClickBack(); },
                           [](MusicEmiter* e) { e->Hover(); }, [](MusicEmiter* e) { e->PlaySfx("Play_page"); }};
    // Every ordered pair of the four sounds is tried, the same sound twice included, because one
    // shared interval must hold back any of them after any other.
    for (const Case& c : cases)
        for (Play first : sounds)
            for (Play second : sounds) {
                SCOPED_TRACE(c.name);
                // A new engine for each pair, so the previous pair's emitter and the time of its
                // last sound cannot affect this one.
                engine::Engine::Reset();
                RegisterGameComponents();
                MusicEmiter* e = MakeEmiter();
                Step(3);  // the clock past the first interval
                ClearCalls();
                first(e);
                engine::Time::SetTimeScale(c.timeScale);
                Step(1, c.gap);
                second(e);
                engine::Time::SetTimeScale(1);
                auto posts = Calls("post ");
                // Counted at once, with no further frame: a sound that comes too soon is dropped
                // and the first one alone remains.
                ASSERT_EQ(posts.size(), c.second ? 2u : 1u);
                for (auto& p : posts) EXPECT_NE(p.find("object=Clicks#"), std::string::npos) << p;
            }
}

TEST_F(MusicEmiterTest, StaticsNeedAnInstanceAndMusicWithoutOneIsAnError) {
    // The clock is moved on first, so that the missing instance, and not the interval, is what
    // keeps the sounds from being posted.
    Step(3);
    MusicEmiter::ClickForwardStatic();
    MusicEmiter::ClickBackStatic();
    MusicEmiter::HoverStatic();
    MusicEmiter::PlaySfxStatic("Play_page");
    // Listening starts after the four interface sounds, so the single expected line belongs to
    // SetMusic alone.
    LogLines errors(engine::LogType::Error);
    MusicEmiter::SetMusic("Play_M_stage_01");
    EXPECT_TRUE(Calls("post ").empty());
    EXPECT_EQ(errors.lines, std::vector<std::string>{"INSTANCE OF MUSICEMITTER NULL!"});
}

TEST_F(MusicEmiterTest, ALaterEmiterDestroysItsObjectAndTheFirstStays) {
    MusicEmiter* first = MakeEmiter(true);
    Step();
    MakeEmiter(true, "Second");
    Step(3);
    EXPECT_EQ(MusicEmiter::instance(), first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    // Both emitters ask for the menu music, but it is posted once: the second one goes without
    // starting it again.
    EXPECT_EQ(Calls("post Play_M_main_menu").size(), 1u);
    MusicEmiter::HoverStatic();
    ASSERT_EQ(Calls("post ").size(), 2u);
    EXPECT_NE(Calls("post ")[1].find("Play_menu_button_click_back object=Clicks#"), std::string::npos);
}

// Five calls give four posts. The second start is dropped because the music already plays, while
// both stops are posted; the stop clears the flag, so the last start goes through.
TEST_F(MusicEmiterTest, MenuMusicStartsOnceUntilStoppedOnTheEmitersObjectWithTheMusicCallbacks) {
    MakeEmiter();
    Step();
    MusicEmiter::SetMainMenuMusic();
    MusicEmiter::SetMainMenuMusic();
    MusicEmiter::StopMainMenuMusic();
    MusicEmiter::StopMainMenuMusic();  // posts even when nothing plays
    MusicEmiter::SetMainMenuMusic();
    auto posts = Calls("post ");
    ASSERT_EQ(posts.size(), 4u);
    const char* order[] = {"Play_M_main_menu", "Stop_M_main_menu", "Stop_M_main_menu", "Play_M_main_menu"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(posts[i].rfind(std::string("post ") + order[i] + " object=Emiter#", 0), 0u) << posts[i];
        EXPECT_NE(posts[i].find("flags=0x7F00"), std::string::npos) << posts[i];
    }
    EXPECT_TRUE(MusicEmiter::mainMusicPlaying());
    EXPECT_NE(MusicEmiter::callbackId(), 0u);
}

TEST_F(MusicEmiterTest, MusicCallbacksReachSubscribersAsDeliveredAndAreDroppedWithoutAny) {
    MakeEmiter();
    Step();
    MusicEmiter::SetMusic("Play_M_dance");
    engine::PlayingId id = MusicEmiter::callbackId();
    ASSERT_TRUE(engine::SoundEngine::InjectCallback(id, engine::SoundCallbackType::MusicSyncBeat));
    // This beat is lost, not kept for later: the subscriber added below sees only the bar and the
    // beat that follow.
    Step();  // no subscriber: nothing to see, nothing breaks
    std::vector<engine::SoundCallbackType> seen;
    int token = MusicEmiter::onWwiseEvent.Subscribe(
        [&](void* cookie, engine::SoundCallbackType type, const engine::SoundCallbackInfo& info) {
            EXPECT_EQ(cookie, nullptr);
            EXPECT_EQ(info.playingId, id);
            seen.push_back(type);
        });
    engine::SoundEngine::InjectCallback(id, engine::SoundCallbackType::MusicSyncBar);
    engine::SoundEngine::InjectCallback(id, engine::SoundCallbackType::MusicSyncBeat);
    Step();
    EXPECT_EQ(seen, (std::vector{engine::SoundCallbackType::MusicSyncBar, engine::SoundCallbackType::MusicSyncBeat}));
    // The event list is static and the handler holds references to this test's locals, so it must
    // be removed before they go out of scope.
    MusicEmiter::onWwiseEvent.Unsubscribe(token);
    engine::SoundEngine::InjectCallback(id, engine::SoundCallbackType::MusicSyncBeat);
    Step();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MusicEmiterTest, StartUpVolumesAreGlobalClampedAndSetBeforeTheMenuMusic) {
    struct Case {
        bool stored;
        float sfx, music;
        float wantSfx, wantMusic, wantMovies;
    };
    // Without stored settings all three volumes are 1. The movie volume is the larger of the other
    // two: 0.2 and 0.7 give 0.7, 0.9 and 0.1 give 0.9. Stored values are clamped to 0 to 1 first,
    // so 3 and -2 become 1 and 0.
    const Case cases[] = {{false, 0, 0, 1, 1, 1}, {true, 0.2f, 0.7f, 0.2f, 0.7f, 0.7f}, {true, 0.9f, 0.1f, 0.9f, 0.1f, 0.9f},
                          {true, 3.0f, -2.0f, 1, 0, 1}};
    for (const Case& c : cases) {
        engine::Engine::Reset();
        RegisterGameComponents();
        engine::Prefs::Reset();
        // The settings have to be stored before the emitter is made, since it reads them as it
        // starts.
        if (c.stored) {
            engine::Prefs::SetFloat("menu_volume_sfx", c.sfx);
            engine::Prefs::SetFloat("menu_volume_music", c.music);
        }
        MakeEmiter(true);
        Step();
        EXPECT_FLOAT_EQ(*engine::SoundEngine::GetRTPCValue("menu_volume_sfx"), c.wantSfx);
        EXPECT_FLOAT_EQ(*engine::SoundEngine::GetRTPCValue("menu_volume_music"), c.wantMusic);
        EXPECT_FLOAT_EQ(*engine::SoundEngine::GetRTPCValue("menu_volume_movies"), c.wantMovies);
        auto calls = Calls();
        ASSERT_GE(calls.size(), 4u);
        EXPECT_NE(calls[0].find("object=global"), std::string::npos) << calls[0];
        // The menu music is the fourth call, which leaves the first three places for the volumes,
        // so the music does not begin at a wrong loudness.
        EXPECT_EQ(calls[3].rfind("post Play_M_main_menu", 0), 0u) << calls[3];
    }
}

}  // namespace
}  // namespace tavlin::test
