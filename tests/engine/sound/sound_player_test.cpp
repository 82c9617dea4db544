/*
 * Tests the output that turns posted events into voices, by loading banks from text, posting
 * through SoundEngine and then asking the player for its voices or mixing a block and reading the
 * level. Clips of constant level stand in for recordings, so a mixed sample shows directly which
 * clips sound and how loud. Parameter, switch and state changes go to SoundEngine and reach
 * running voices when the player updates, which a test can trigger by calling Update itself. The
 * last test does without the fixture and plays the game's own banks from the data folder.
 */
#include "engine/sound/sound_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/clip_library.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/object/transform.h"
#include "engine/sound/sound_engine.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

// Every sample has the same value, so the level does not depend on how far the clip has played or
// at what pitch. The cast comes before the doubling so that the count stays even, with two samples
// for each frame.
std::shared_ptr<const PcmClip> Level(float value, float seconds) {
    auto clip = std::make_shared<PcmClip>();
    clip->name = "level";
    clip->samples.assign(static_cast<std::size_t>(seconds * kMixRate) * 2, value);
    return clip;
}

class SoundPlayerTest : public test::EngineTest {
protected:
    // Borrowed: SoundEngine owns the player from SetUp until TearDown replaces the output, and the
    // pointer is dead after that.
    SoundPlayer* player = nullptr;
    void SetUp() override {
        test::EngineTest::SetUp();
        auto owned = std::make_unique<SoundPlayer>(false);
        player = owned.get();
        SoundEngine::SetOutput(std::move(owned));
        // Clips are registered by name, so banks in these tests can play them without any file on
        // disk.
        ClipLibrary::Add("short.wav", Level(0.25f, 0.2f));
        ClipLibrary::Add("long.wav", Level(0.5f, 3.f));
        ClipLibrary::Add("wood.wav", Level(0.1f, 3.f));
        ClipLibrary::Add("gravel.wav", Level(0.3f, 10.f));
    }
    void TearDown() override {
        // The player goes first, while the engine it works with is still up.
        SoundEngine::SetOutput(nullptr);
        test::EngineTest::TearDown();
    }
    // The level the mix has reached on the left channel after a settled block.
    static float Heard() {
        std::vector<std::int16_t> out(2 * 2048);
        AudioOutput::mixer().Mix(out.data(), 2048);
        // Reads the left sample of the last frame, index 4094, because gain changes glide in over
        // the start of a block. Each call also plays the voices on by 2048 frames.
        return out[2 * 2047] / 32767.f;
    }
};

TEST_F(SoundPlayerTest, BankReaderKeepsGoodEntriesAndNamesTheBadOnes) {
    LogCapture log;
    ASSERT_TRUE(player->LoadBankText("mixed", R"({"events": {
        "Good": {"actions": [{"play": "short.wav"}], "volume": 0.5, "loop": true},
        "Containers": {"actions": [{"play": {"random": ["a.wav", {"sequence": ["b.wav", "c.wav"]}]}}]},
        "NoActions": {"volume": 1},
        "BadVolume": {"actions": [{"play": "short.wav"}], "volume": "loud"},
        "PathClip": {"actions": [{"play": "../secret.wav"}]},
        "BadCurve": {"actions": [{"play": "short.wav"}], "rtpc": [{"name": "x", "volume": [[1, 0], [0, 1]]}]},
        "UnknownAction": {"actions": [{"explode": true}]},
        "EmptySwitch": {"actions": [{"play": {"switch": "g", "cases": {}}}]}
    }})"));
    for (const char* bad : {"NoActions", "BadVolume", "PathClip", "BadCurve", "UnknownAction", "EmptySwitch"})
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("mixed.json: event \"") + bad + "\"")) << bad;
    // One error for each bad entry and no more. The clips a.wav, b.wav and c.wav do not exist, yet
    // Containers is accepted: reading a bank does not look for its clips.
    EXPECT_EQ(log.Count(LogType::Error), 6);
    PlayingId good = SoundEngine::PostEvent("Good");
    // A refused entry acts like an unknown event: it can be posted but gets no voice.
    PlayingId bad = SoundEngine::PostEvent("BadVolume");
    EXPECT_EQ(player->voiceCount(good), 1u);
    EXPECT_EQ(player->voiceCount(bad), 0u);
    EXPECT_FLOAT_EQ(player->voiceGain(good), 0.5f);
}

TEST_F(SoundPlayerTest, BanksThatLoopOnThemselvesAreRefused) {
    LogCapture log;
    EXPECT_FALSE(player->LoadBankText("self", R"({"includes": ["self"], "events": {}})"));
    EXPECT_TRUE(log.Contains(LogType::Error, "includes itself"));
    // A stop action that names its own event refuses the whole bank, so the good event Ok is lost
    // with it. The bad entries in the test above cost only themselves.
    EXPECT_FALSE(player->LoadBankText(
        "stopper", R"({"events": {"Ok": {"actions": [{"play": "short.wav"}]},
                                  "Loop": {"actions": [{"play": "short.wav"}, {"stop": "Loop"}]}}})"));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"Loop\" stops itself"));
    EXPECT_FALSE(player->bankLoaded("stopper"));
    EXPECT_FALSE(player->LoadBankText("text", "not json"));
}

TEST_F(SoundPlayerTest, EndOfEventWaitsForTheLastVoice) {
    ASSERT_TRUE(player->LoadBankText("b", R"({"events": {"Short": {"actions": [{"play": "short.wav"}]},
                                                          "Missing": {"actions": [{"play": "nothing.wav"}]}}})"));
    std::vector<std::pair<std::string, float>> ends;
    auto handler = [&](void*, SoundCallbackType, const SoundCallbackInfo& info) {
        // Names are copied and the times are real time, as the clip's length does not follow the
        // game's time scale.
        ends.emplace_back(std::string(info.eventName), Time::unscaledTime());
    };
    LogCapture log;
    const auto flag = static_cast<std::uint32_t>(SoundCallbackType::EndOfEvent);
    SoundEngine::PostEvent("Short", nullptr, flag, handler);
    SoundEngine::PostEvent("Missing", nullptr, flag, handler);  // no clip: ends at once, as without an entry
    SoundEngine::PostEvent("Unknown", nullptr, flag, handler);
    // Twelve frames of 1/30 s make 0.4 s, twice the length of the clip.
    Step(12);
    ASSERT_EQ(ends.size(), 3u);
    // Short was posted first but ends last: the two events without a voice end in the first phase,
    // in the order of their posts.
    EXPECT_EQ(ends[0].first, "Missing");
    EXPECT_EQ(ends[1].first, "Unknown");
    EXPECT_EQ(ends[2].first, "Short");
    EXPECT_GT(ends[2].second, 0.19f);  // 0.2 s of clip, give or take a frame
    EXPECT_LT(ends[2].second, 0.3f);
    EXPECT_EQ(log.Count(LogType::Error), 1);  // the missing file, once
    SoundEngine::PostEvent("Missing");
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(SoundPlayerTest, ParametersSwitchesAndStatesShapeVoices) {
    ASSERT_TRUE(player->LoadBankText("b", R"({"events": {
        "Step": {"actions": [{"play": {"switch": "surface", "cases": {"wood": "wood.wav", "gravel": "gravel.wav"}}}],
                 "rtpc": [{"name": "sfx", "volume": [[0, 0], [1, 1]]}, {"name": "speed", "pitch": [[0, 1], [10, 2]]}],
                 "states": [{"group": "music", "state": "quiet", "volume": 0.5}, {"group": "music", "state": "off"}]}}})"));
    GameObject* boy = GameObject::Create("Boy");
    // No switch set, and no default: silent.
    EXPECT_EQ(player->voiceCount(SoundEngine::PostEvent("Step", boy)), 0u);
    SoundEngine::SetSwitch("surface", "gravel", boy);
    // This voice has to last through the five half-second waits below. At a pitch of up to 2 they
    // can use nearly 5 s of clip, which is why gravel.wav is 10 s long.
    PlayingId id = SoundEngine::PostEvent("Step", boy);
    // Neither sfx nor speed has a value yet, and the clip plays at its full 0.3: a curve takes
    // effect only once its parameter is set. Reading sfx as 0 would have given silence.
    EXPECT_NEAR(Heard(), 0.3f, 0.002f);
    struct Case {
        float sfx;
        const char* state;
        float gain;
    };
    // The factors multiply: sfx 0.5 with the quiet state gives 0.5 x 0.5 = 0.25. The state loud is
    // not listed for the event and changes nothing, while off is listed without a volume and
    // silences it.
    for (const Case& c : {Case{1, "loud", 1}, Case{0.5f, "loud", 0.5f}, Case{0, "loud", 0}, Case{1, "quiet", 0.5f},
                          Case{0.5f, "quiet", 0.25f}, Case{1, "off", 0}}) {
        SoundEngine::SetRTPCValue("sfx", c.sfx);
        SoundEngine::SetState("music", c.state);
        // Applies the new values at once, without letting time pass.
        player->Update();
        EXPECT_FLOAT_EQ(player->voiceGain(id), c.gain) << c.sfx << " " << c.state;
    }
    // The object's own value wins over the global one; a ramp moves on real time.
    SoundEngine::SetRTPCValue("speed", 0);
    SoundEngine::SetRTPCValue("speed", 5, boy);
    player->Update();
    // The curve runs from pitch 1 at 0 to 2 at 10, so the boy's 5 gives 1.5, where the global 0
    // would give 1.
    EXPECT_FLOAT_EQ(player->voicePitch(id), 1.5f);
    SoundEngine::SetRTPCValue("speed", 10, boy, 1000);
    Step(15);  // half a second
    player->Update();
    // Halfway from 5 to 10 the value is 7.5, which the curve turns into 1.75. The margin allows
    // for the ramp being a frame off.
    EXPECT_NEAR(player->voicePitch(id), 1.75f, 0.02f);
    // Curved ramps: from 0 to 10 over a second, read halfway.
    struct Ramp {
        SoundCurve curve;
        float pitch;
    };
    // Pitch is 1 + value / 10, so the numbers show how far each ramp has come at half time: a
    // quarter for Exp1, three quarters for Log1, half for SCurve and a sixteenth for Exp3.
    for (const Ramp& r : {Ramp{SoundCurve::Exp1, 1.25f}, Ramp{SoundCurve::Log1, 1.75f}, Ramp{SoundCurve::SCurve, 1.5f},
                          Ramp{SoundCurve::Exp3, 1.0625f}}) {
        // Setting without a ramp jumps to 0, so the next ramp starts there and not where the last
        // one had got to.
        SoundEngine::SetRTPCValue("speed", 0, boy);
        SoundEngine::SetRTPCValue("speed", 10, boy, 1000, r.curve);
        Step(15);
        player->Update();
        EXPECT_NEAR(player->voicePitch(id), r.pitch, 0.03f) << SoundCurveName(r.curve);
    }
    SoundEngine::SetSwitch("surface", "wood", boy);
    SoundEngine::SetRTPCValue("sfx", 1);
    SoundEngine::SetState("music", "loud");
    SoundEngine::StopPlayingID(id);
    // Gives the stopped gravel voice time to go, otherwise its level would add to the 0.1 of the
    // wood clip.
    Step(2);
    SoundEngine::PostEvent("Step", boy);
    EXPECT_NEAR(Heard(), 0.1f, 0.002f);
}

TEST_F(SoundPlayerTest, PositionalVoicesPanAndFadeWithDistance) {
    ASSERT_TRUE(player->LoadBankText("b", R"({"events": {"Hum": {"actions": [{"play": "long.wav"}], "maxDistance": 10}}})"));
    GameObject* ears = GameObject::Create("Camera");
    ears->AddComponent<AudioListener>();
    // Away from the origin, so the results are right only if distances are taken from the
    // listener.
    ears->transform()->SetPosition({100, 0, 0});
    struct Case {
        float x;
        float gain, pan;
    };
    // Gain falls evenly to 0 at maxDistance and pan is the sideways offset over it: x = 95 is 5 to
    // the left, so gain is 1 - 5/10 = 0.5 and pan is -0.5. At 125 the distance of 25 is out of
    // range, and both stop at their limits of 0 and 1.
    for (const Case& c : {Case{100, 1, 0}, Case{95, 0.5f, -0.5f}, Case{108, 0.2f, 0.8f}, Case{125, 0, 1}}) {
        GameObject* emitter = GameObject::Create("Emitter");
        emitter->transform()->SetPosition({c.x, 0, 0});
        PlayingId id = SoundEngine::PostEvent("Hum", emitter);
        // Checked before any update: a voice starts with the right gain and pan.
        EXPECT_NEAR(player->voiceGain(id), c.gain, 1e-5f) << c.x;
        EXPECT_NEAR(player->voicePan(id), c.pan, 1e-5f) << c.x;
        // Moving follows at the next update.
        emitter->transform()->SetPosition({100, 0, 0});
        player->Update();
        EXPECT_NEAR(player->voiceGain(id), 1, 1e-5f);
        SoundEngine::StopAll(emitter);
    }
}

TEST_F(SoundPlayerTest, StopsMuteAndThePauseReachTheVoices) {
    ASSERT_TRUE(player->LoadBankText("b", R"({"events": {
        "Loop": {"actions": [{"play": "long.wav"}], "loop": true},
        "Menu": {"actions": [{"play": "wood.wav"}], "ignorePause": true},
        "StopLoop": {"actions": [{"stop": "Loop", "fade": 0.5}]},
        "Pause": {"actions": [{"pause": true}]}, "Resume": {"actions": [{"pause": false}]}}})"));
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    PlayingId onA = SoundEngine::PostEvent("Loop", a);
    PlayingId onB = SoundEngine::PostEvent("Loop", b);
    // Two voices of 0.5 each add up to 1.0.
    EXPECT_NEAR(Heard(), 1.0f, 0.01f);
    SoundEngine::PostEvent("Pause");
    PlayingId menu = SoundEngine::PostEvent("Menu");
    EXPECT_NEAR(Heard(), 0.1f, 0.002f);  // only what the pause does not hold
    SoundEngine::PostEvent("Resume");
    SoundEngine::StopPlayingID(menu);
    SoundEngine::MuteAll();
    EXPECT_EQ(Heard(), 0);
    SoundEngine::UnmuteAll();
    EXPECT_NEAR(Heard(), 1.0f, 0.01f);
    // A stop action on an object stops that object's voices, over its fade.
    SoundEngine::PostEvent("StopLoop", a);
    // Five frames are about 0.17 s, inside the 0.5 s fade, so the voice is still there. The 15
    // after them bring it to about 0.67 s, past the fade.
    Step(5);
    EXPECT_TRUE(SoundEngine::IsPlaying(onA));
    EXPECT_EQ(player->voiceCount(onA), 1u);
    Step(15);
    EXPECT_EQ(player->voiceCount(onA), 0u);
    // The stop was posted on A, so the same event on B plays on.
    EXPECT_EQ(player->voiceCount(onB), 1u);
    // A destroyed emitter's voices go.
    DestroyNow(b);
    Step(2);
    EXPECT_EQ(player->voiceCount(), 0u);
}

TEST_F(SoundPlayerTest, TheVoiceCapIsLoggedOncePerEvent) {
    ASSERT_TRUE(player->LoadBankText("b", R"({"events": {"Hum": {"actions": [{"play": "long.wav"}]}}})"));
    LogCapture log;
    // Five more than fit, and no step between them, so no voice can end by itself. All five
    // overflow, but they share one event and give one warning.
    for (std::size_t i = 0; i < VoiceMixer::kMaxVoices + 5; ++i) SoundEngine::PostEvent("Hum");
    EXPECT_EQ(player->voiceCount(), VoiceMixer::kMaxVoices);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "quietest was dropped (event \"Hum\")"));
}

// The game's own banks: every one reads cleanly, every clip they name decodes, and the game's
// volume settings at 0 silence both effects and music.
TEST(BuiltInSoundBanks, LoadCleanlyAndFollowTheVolumeSettings) {
    Engine::Reset();
    // The data path is global and stays changed after the test, so it is kept here and put back at
    // the end.
    const std::string saved = Application::dataPath();
    Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    {
        // Starts before the player is made, so that errors from reading its banks are caught too.
        LogCapture log;
        SoundEngine::SetOutput(std::make_unique<SoundPlayer>());
        GameObject* boy = GameObject::Create("Boy");
        // Set before the posts, because a sound chosen by a switch stays silent when its switch
        // has no value and there is no default.
        SoundEngine::SetSwitch("switch_surface_footstep", "surface_footstep_gravel", boy);
        const char* events[] = {"Play_M_main_menu", "Play_footstep", "Play_player_grab", "Play_dron_fly",
                                "Play_lift_start", "Play_menu_button_click_confirm"};
        for (const char* e : events) EXPECT_NE(SoundEngine::PostEvent(e, boy), 0u);
        SoundEngine::LoadBank("intro_01", true);
        SoundEngine::PostEvent("Play_intro_01", boy);
        auto* player = static_cast<SoundPlayer*>(SoundEngine::output());
        // Six events from the list and the intro, with one voice each.
        EXPECT_EQ(player->voiceCount(), 7u);
        std::vector<std::int16_t> out(2 * 4096);
        auto peak = [&] {
            player->Update();
            AudioOutput::mixer().Mix(out.data(), 4096);
            int p = 0;
            // Starts at sample 2048, which is frame 1024, to leave out the part of the block where
            // gains still glide.
            for (std::size_t i = 2048; i < out.size(); ++i) p = std::max(p, std::abs(static_cast<int>(out[i])));
            return p;
        };
        EXPECT_GT(peak(), 1000);
        SoundEngine::SetRTPCValue("menu_volume_sfx", 0);
        SoundEngine::SetRTPCValue("menu_volume_music", 0);
        SoundEngine::SetRTPCValue("menu_volume_movies", 0);
        peak();  // the glide down
        // The block before took the glide to zero, so here every remaining sample has to be
        // exactly 0.
        EXPECT_EQ(peak(), 0);
        for (const auto& e : log.entries()) EXPECT_NE(e.type, LogType::Error) << e.text;
        for (const auto& e : log.entries()) EXPECT_NE(e.type, LogType::Warning) << e.text;
        // Only intro_01 was loaded by name above; the other five have to be there without this
        // test asking for them.
        for (const char* bank : {"Init", "characters", "mechanisms", "menu", "music", "intro_01"})
            EXPECT_TRUE(player->bankLoaded(bank)) << bank;
    }
    SoundEngine::SetOutput(nullptr);
    Engine::Reset();
    Application::SetDataPath(saved);
}

}  // namespace
}  // namespace engine
