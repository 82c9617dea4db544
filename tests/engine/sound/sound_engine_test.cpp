/*
 * Tests the static sound interface without any audio output: what each call writes to the log, and
 * when callbacks reach the handler given with a post. Calls are made between steps, and stepping
 * the engine then runs the callback phase that delivers what has come due. Timing tests post with
 * the fixture's Listener, which checks how late a callback is and adds it to a list that the test
 * compares with the expected one. Log, ids, descriptions and clock are shared by the whole engine,
 * so tests that change a lasting setting put it back before they end.
 */
#include "engine/sound/sound_engine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

using Type = SoundCallbackType;

// One callback as the handler saw it, and also the form in which expectations are written. The
// defaults let an expected entry leave out what is zero or empty, so {4, Type::EndOfEvent} also
// demands bar 0, beat 0 and no cue.
struct Heard {
    Heard(double t, Type ty, int ba = 0, int be = 0, std::string c = {})
        : time(t), type(ty), bar(ba), beat(be), cue(std::move(c)) {}
    double time;
    Type type;
    int bar;
    int beat;
    std::string cue;
    // Times are sums of frame lengths and beat lengths in floating point, so they match within a
    // microsecond, while the other fields must match exactly.
    bool operator==(const Heard& o) const {
        return std::abs(time - o.time) < 1e-6 && type == o.type && bar == o.bar && beat == o.beat && cue == o.cue;
    }
};

// Lets gtest print both lists in words when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << h.time << " " << SoundCallbackName(h.type) << " bar " << h.bar << " beat " << h.beat << " "
               << h.cue;
}

class SoundEngineTest : public test::EngineTest {
protected:
    std::vector<Heard> heard;
    // Clock reading at the post. Callback positions count from the post, so this is what ties them
    // to the engine's clock; a test that posts before its first step can leave it at 0.
    double postTime = 0;
    // The handler captures the fixture and reads postTime only when it is called, so the test must
    // set postTime before the step that delivers, not before making the handler.
    SoundCallback Listener() {
        return [this](void*, Type type, const SoundCallbackInfo& info) {
            // Each point comes in the first callback phase at or past its time.
            double late = Time::timeAsDouble() - postTime - info.position;
            // With 0.25 s frames, a point at position 0.5 may be heard from 0.5 up to 0.75 s after
            // the post; earlier means it ran ahead, later means a phase was missed. The small
            // margin absorbs rounding.
            EXPECT_TRUE(late > -1e-6 && late < Time::deltaTime() + 1e-6) << SoundCallbackName(type) << " late " << late;
            // The cue name is copied into a string, so the record does not depend on callback data
            // once the handler returns.
            heard.push_back({info.position, type, info.bar, info.beat, std::string(info.userCueName)});
        };
    }
};

TEST_F(SoundEngineTest, LogsEveryCallInOrder) {
    auto* girl = GameObject::Create("Girl");
    // Instance ids depend on which objects were made before, so the expected text is built from
    // the real id.
    const std::string g = "object=Girl#" + std::to_string(girl->GetInstanceID());
    SoundEngine::PostEvent("Enable_Global_Pause");
    SoundEngine::PostEvent("Play_player_grab", girl, 0x7F00);
    SoundEngine::SetRTPCValue("rtpc_character_speed", 0.3f, girl, 200, SoundCurve::SCurve);
    SoundEngine::SetRTPCValue("menu_volume_music", 0.7f);
    SoundEngine::SetSwitch("switch_surface_footstep", "surface_footstep_wood", girl);
    SoundEngine::SetState("music_state_group", "calm");
    SoundEngine::LoadBank("Movies", true);
    SoundEngine::UnloadBank("Movies");
    // A second unload finds nothing to unload. It is logged all the same, with ok=0.
    SoundEngine::UnloadBank("Movies");
    SoundEngine::StopPlayingID(2);
    SoundEngine::StopAll(girl);
    SoundEngine::StopAll();
    SoundEngine::MuteAll();
    SoundEngine::UnmuteAll();
    SoundEngine::PostEvent("");
    // Comparing the whole list also catches lines that should not be there: StopAll(girl) must log
    // one stop_all, not one line for each event it ends. Values are pinned in their short form as
    // well, 0.3f as 0.3 rather than with its float digits.
    EXPECT_EQ(SoundEngine::LogLines(), (std::vector<std::string>{
                                           "post Enable_Global_Pause object=global flags=0x0 id=1",
                                           "post Play_player_grab " + g + " flags=0x7F00 id=2",
                                           "rtpc rtpc_character_speed=0.3 " + g + " ramp=200 curve=s_curve",
                                           "rtpc menu_volume_music=0.7 object=global ramp=0 curve=linear",
                                           "switch switch_surface_footstep=surface_footstep_wood " + g,
                                           "state music_state_group=calm",
                                           "bank_load Movies decode=1 ok=1",
                                           "bank_unload Movies ok=1",
                                           "bank_unload Movies ok=0",
                                           "stop id=2",
                                           "stop_all " + g,
                                           "stop_all",
                                           "mute_all",
                                           "unmute_all",
                                           "post  object=global flags=0x0 id=0",
                                       }));
}

TEST_F(SoundEngineTest, StreamsEachCallWithItsFrameAndIdsRestartAfterReset) {
    std::ostringstream out;
    // The engine writes through this pointer, so it has to be detached before the local stream
    // goes out of scope.
    SoundEngine::SetLogStream(&out);
    // Moves the frame count on, so that the prefix [1] is seen to come from the clock. Only the
    // stream carries that prefix; the lines in LogLines have none.
    Step(2);
    EXPECT_EQ(SoundEngine::PostEvent("Go_To_Menu"), 1u);
    EXPECT_EQ(SoundEngine::PostEvent("Go_To_Menu"), 2u);
    SoundEngine::SetLogStream(nullptr);
    EXPECT_EQ(out.str(),
              "[1] post Go_To_Menu object=global flags=0x0 id=1\n[1] post Go_To_Menu object=global flags=0x0 id=2\n");
    Engine::Reset();
    EXPECT_TRUE(SoundEngine::LogLines().empty());
    // The ids had reached 2 above, so getting 1 again shows that the reset restarts the counter as
    // well as emptying the log.
    EXPECT_EQ(SoundEngine::PostEvent("Go_To_Menu"), 1u);
}

// A run that reads no log keeps no calls (a long run would hold a ring of them), while the
// stream still gets each one; the choice outlives a reset and a new recorder.
TEST_F(SoundEngineTest, WithoutAReaderNoCallIsKeptButTheStreamGetsEach) {
    std::ostringstream out;
    SoundEngine::SetLogStream(&out);
    SoundEngine::KeepLog(false);
    SoundEngine::PostEvent("Go_To_Menu");
    EXPECT_TRUE(SoundEngine::LogLines().empty());
    // The search starts at the closing bracket, which leaves the frame number open.
    EXPECT_NE(out.str().find("] post Go_To_Menu object=global flags=0x0 id=1\n"), std::string::npos) << out.str();
    Engine::Reset();
    // Passing null puts a new recorder in place, which must still follow the earlier
    // KeepLog(false).
    SoundEngine::SetBackend(nullptr);
    SoundEngine::PostEvent("Go_To_Menu");
    EXPECT_TRUE(SoundEngine::LogLines().empty());
    // Must be turned on again here: the choice outlives a reset, so later tests would otherwise
    // read an empty log.
    SoundEngine::KeepLog(true);
    SoundEngine::PostEvent("Stop");
    // The id is 2 because the unkept post after the reset took 1. Calls that are not kept still
    // use up ids.
    EXPECT_EQ(SoundEngine::LogLines(), (std::vector<std::string>{"post Stop object=global flags=0x0 id=2"}));
    SoundEngine::SetLogStream(nullptr);
}

// Ended events are reused by later posts, and a full log reuses its oldest entries: neither may
// carry anything over or lose the order.
TEST_F(SoundEngineTest, AFullLogKeepsTheNewestInOrderAndReusedEventsStartClean) {
    SoundRecorder* recorder = SoundEngine::recorder();
    ASSERT_NE(recorder, nullptr);
    // Room for three of the five posts below: ids 1 and 2 fall out, which gives the dropped count
    // of 2, and ids 3 to 5 remain.
    recorder->SetCapacity(3);
    auto* girl = GameObject::Create("Girl");
    const std::string g = "object=Girl#" + std::to_string(girl->GetInstanceID());
    int ends = 0;
    // The first post has everything a reused event or entry could wrongly keep: a long name, an
    // object, a flag and a handler.
    SoundEngine::PostEvent("Play_footstep_girl_walk_long_name", girl, static_cast<std::uint32_t>(Type::EndOfEvent),
                           [&](void*, Type, const SoundCallbackInfo&) { ++ends; });
    Step();
    EXPECT_EQ(ends, 1);
    SoundEngine::PostEvent("Stop");  // reuses the ended event: no handler, no object
    SoundEngine::PostEvent("Play_footstep_boy", girl);
    // The fourth post takes over the log entry of the first, so it must read object=global and
    // flags=0x0, with nothing left of the girl or the flag.
    SoundEngine::PostEvent("Play_player_in_pair_with_a_long_name");
    SoundEngine::PostEvent("Short", girl);
    Step();
    // Still 1 after more events have ended: the old handler did not stay on the event that was
    // reused.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(recorder->dropped(), 2u);
    EXPECT_EQ(SoundEngine::LogLines(), (std::vector<std::string>{
                                           "post Play_footstep_boy " + g + " flags=0x0 id=3",
                                           "post Play_player_in_pair_with_a_long_name object=global flags=0x0 id=4",
                                           "post Short " + g + " flags=0x0 id=5",
                                       }));
    // Shrinking a full log throws out the oldest entry, id 3, and counts it as dropped too, which
    // takes the count from 2 to 3.
    recorder->SetCapacity(2);
    EXPECT_EQ(SoundEngine::LogLines(), (std::vector<std::string>{
                                           "post Play_player_in_pair_with_a_long_name object=global flags=0x0 id=4",
                                           "post Short " + g + " flags=0x0 id=5",
                                       }));
    EXPECT_EQ(recorder->dropped(), 3u);
    // The recorder belongs to the engine and not to this test, so its usual size is put back.
    recorder->SetCapacity(SoundRecorder::kDefaultCapacity);
}

TEST_F(SoundEngineTest, PostingRegistersTheObjectAndKeepsItsParametersAndSwitches) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    EXPECT_FALSE(SoundEngine::IsRegistered(a));
    SoundEngine::PostEvent("Play_dron_fly", a);
    EXPECT_TRUE(SoundEngine::IsRegistered(a));
    SoundEngine::SetRTPCValue("dron_speed", 2, a);
    // Set after the object's own value on purpose: a later global value must not overwrite it, so
    // A still reads 2.
    SoundEngine::SetRTPCValue("dron_speed", 1);
    EXPECT_EQ(SoundEngine::GetRTPCValue("dron_speed", a), 2.f);
    EXPECT_EQ(SoundEngine::GetRTPCValue("dron_speed", b), 1.f);  // falls back to the global value
    SoundEngine::SetSwitch("switch_surface_footstep", "surface_footstep_metal", b);
    EXPECT_EQ(SoundEngine::GetSwitch("switch_surface_footstep", b), "surface_footstep_metal");
    // Switches have no global value to fall back on, so an object that was given none reports
    // nothing, unlike the parameter above.
    EXPECT_EQ(SoundEngine::GetSwitch("switch_surface_footstep", a), std::nullopt);
}

TEST_F(SoundEngineTest, BankNamesMustBePlainFileNames) {
    LogCapture log;
    // A name with a path in it is refused and logged, so a bank name cannot lead out of the bank
    // folder.
    EXPECT_FALSE(SoundEngine::LoadBank("../secret"));
    EXPECT_FALSE(SoundEngine::IsBankLoaded("../secret"));
    EXPECT_TRUE(log.Contains(LogType::Error, "../secret"));
    EXPECT_TRUE(SoundEngine::LoadBank("Movies"));
    // Loading a bank that is already loaded counts as success.
    EXPECT_TRUE(SoundEngine::LoadBank("Movies"));
    EXPECT_TRUE(SoundEngine::IsBankLoaded("Movies"));
}

// 120 bpm: a beat every 0.5 s, a bar every 2 s; two bars put the exit at 4 s.
constexpr const char* kMusic = R"({"events": {
    "Play_song": {"bpm": 120, "beatsPerBar": 4, "bars": 2, "gridBeats": 2,
                  "syncPoints": [1.0], "cues": [{"time": 1.5, "name": "drop"}]},
    "Play_loop": {"bpm": 60, "beatsPerBar": 2, "bars": 1, "loop": true},
    "Play_tail": {"bpm": 120, "bars": 1, "duration": 2.5},
    "Play_voice": {"duration": 1.0}}})";

TEST_F(SoundEngineTest, MusicCallbacksComeAtTheDescribedTimes) {
    ASSERT_TRUE(SoundEngine::LoadMusicDescriptions(kMusic));
    struct Case {
        const char* event;
        std::uint32_t flags;
        int frames;
        std::vector<Heard> expected;
    };
    // Points at the same time have a fixed order, which the lists pin: entry before bar, sync
    // point before grid, exit before the end or the next entry. The bar line that falls on the
    // exit at 4 s is not reported. Play_tail names no beatsPerBar and gets 4, so its exit is at 4
    // x 0.5 = 2 s. In a loop the time keeps counting from the post, while bar and beat start again
    // with each pass.
    const Case cases[] = {
        {"Play_song", Type::MusicSyncBar | Type::MusicSyncEntry | Type::MusicSyncExit | Type::EndOfEvent, 24,
         {{0, Type::MusicSyncEntry}, {0, Type::MusicSyncBar}, {2, Type::MusicSyncBar, 1, 4},
          {4, Type::MusicSyncExit, 2, 8}, {4, Type::EndOfEvent}}},
        {"Play_song", Type::MusicSyncBeat | Type::MusicPlayStarted, 5,
         {{0, Type::MusicPlayStarted}, {0, Type::MusicSyncBeat}, {0.5, Type::MusicSyncBeat, 0, 1},
          {1.0, Type::MusicSyncBeat, 0, 2}}},
        {"Play_song", Type::MusicSyncGrid | Type::MusicSyncPoint | Type::MusicSyncUserCue, 10,
         {{0, Type::MusicSyncGrid}, {1.0, Type::MusicSyncPoint, 0, 2}, {1.0, Type::MusicSyncGrid, 0, 2},
          {1.5, Type::MusicSyncUserCue, 0, 3, "drop"}, {2.0, Type::MusicSyncGrid, 1, 4}}},
        // A looping pass of 2 s: entry and exit at every turn, never an end.
        {"Play_loop", Type::MusicSyncEntry | Type::MusicSyncExit | Type::EndOfEvent, 20,
         {{0, Type::MusicSyncEntry}, {2, Type::MusicSyncExit, 1, 2}, {2, Type::MusicSyncEntry},
          {4, Type::MusicSyncExit, 1, 2}, {4, Type::MusicSyncEntry}}},
        // The tail after the exit cue plays out before the end.
        {"Play_tail", Type::MusicSyncExit | Type::EndOfEvent, 12,
         {{2, Type::MusicSyncExit, 1, 4}, {2.5, Type::EndOfEvent}}},
        {"Play_voice", 0x7F01, 8, {{1.0, Type::EndOfEvent}}},
        // Undescribed: a plain event ends in the first phase after the post, music never does.
        {"Play_unknown", 0x1, 3, {{0, Type::EndOfEvent}}},
        {"Play_unknown", 0x7F01, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Drops the events, ids and clock of the case before; the descriptions are loaded again
        // after it instead of being counted on to survive.
        Engine::Reset();
        SoundEngine::LoadMusicDescriptions(kMusic);
        heard.clear();
        Step(1, 0.25f);  // posts come at a time past 0
        postTime = Time::timeAsDouble();
        SoundEngine::PostEvent(c.event, nullptr, c.flags, Listener());
        // Frame counts run past the last expected point but stop short of the next: 5 frames cover
        // 1.25 s, so the beats at 0, 0.5 and 1.0 s come and the one at 1.5 s does not.
        Step(c.frames, 0.25f);
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(SoundEngineTest, MusicStandsStillAtTimeScaleZero) {
    SoundEngine::LoadMusicDescriptions(kMusic);
    SoundEngine::PostEvent("Play_song", nullptr, static_cast<std::uint32_t>(Type::MusicSyncBeat), Listener());
    Step(1, 0.25f);
    Time::SetTimeScale(0);
    Step(10, 0.25f);
    // Only the beat at 0 has come. Ten frozen frames would have covered 2.5 s, or five more beats,
    // had the music run on real time.
    EXPECT_EQ(heard.size(), 1u);
    Time::SetTimeScale(1);
    // Two frames take the music to at least 0.5 s but not to 1.0 s, so exactly one more beat is
    // due.
    Step(2, 0.25f);
    EXPECT_EQ(heard.size(), 2u);
}

// Records when its calls come relative to the callback phase.
class Order : public Behaviour {
public:
    // Borrowed from the test and used unchecked in both methods, so it must be set before the
    // first step.
    std::vector<std::string>* calls = nullptr;
    PlayingId id = 0;
    // One-shot requests: each is cleared after the method that serves it, so stepping further
    // injects nothing more.
    bool injectInUpdate = false, injectInLate = false;
    void Update() override {
        calls->push_back("update");
        // The callback phase lies between Update and LateUpdate, so this one is delivered within
        // the same frame.
        if (injectInUpdate) SoundEngine::InjectCallback(id, Type::MusicSyncBeat);
        injectInUpdate = false;
    }
    void LateUpdate() override {
        calls->push_back("late");
        // This frame's callback phase is already over, so this one waits for the next frame.
        if (injectInLate) SoundEngine::InjectCallback(id, Type::MusicSyncUserCue, "hit");
        injectInLate = false;
    }
};

TEST_F(SoundEngineTest, InjectedCallbacksArriveInTheNextCallbackPhase) {
    std::vector<std::string> calls;
    int cookie = 7;
    auto* go = GameObject::Create("Emitter");
    auto* order = go->AddComponent<Order>();
    order->calls = &calls;
    order->id = SoundEngine::PostEvent("Play_unknown_music", go, 0x7F00,
                                       [&](void* c, Type type, const SoundCallbackInfo& info) {
                                           EXPECT_EQ(c, &cookie);
                                           calls.push_back(std::string(SoundCallbackName(type)) + ":" +
                                                           std::string(info.userCueName));
                                       },
                                       &cookie);
    // Lets the event start and the object run once, then the list is cleared, so that only the
    // injected frames are compared. The event has no description and still plays on, which
    // injection needs.
    Step();
    ASSERT_TRUE(SoundEngine::IsPlaying(order->id));
    calls.clear();
    order->injectInUpdate = true;
    order->injectInLate = true;
    Step(2);
    // The first frame gives update, beat, late; the second gives update, the cue injected late in
    // the first, then late.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "beat:", "late", "update", "user_cue:hit", "late"}));
    EXPECT_FALSE(SoundEngine::InjectCallback(999, Type::MusicSyncBeat));
}

TEST_F(SoundEngineTest, StoppedEventsEndInTheNextPhaseAndDestroyedEmittersEndSilently) {
    SoundEngine::LoadMusicDescriptions(kMusic);
    auto* go = GameObject::Create("Emitter");
    PlayingId a = SoundEngine::PostEvent("Play_loop", nullptr, 0x7F01, Listener());
    PlayingId b = SoundEngine::PostEvent("Play_loop", go, 0x7F01, Listener());
    Step();
    // Drops what the first step delivered, so that only callbacks after the stop and the
    // destruction count.
    heard.clear();
    SoundEngine::StopPlayingID(a);
    // The event counts as stopped at once, although its EndOfEvent is only delivered in the next
    // phase.
    EXPECT_FALSE(SoundEngine::IsPlaying(a));
    DestroyNow(go);
    EXPECT_EQ(SoundEngine::PostEvent("Play_loop", go), 0u);  // a destroyed object cannot post
    Step(3);
    // One callback for two ended events: the stopped one reports its end, the one whose emitter
    // was destroyed does not.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, Type::EndOfEvent);
    EXPECT_FALSE(SoundEngine::IsPlaying(b));
    EXPECT_EQ(SoundEngine::playingCount(), 0u);
}

TEST_F(SoundEngineTest, CancelledHandlersHearNothing) {
    SoundEngine::LoadMusicDescriptions(kMusic);
    int owner = 0;
    SoundEngine::PostEvent("Play_loop", nullptr, 0x7F00, Listener(), &owner);
    PlayingId b = SoundEngine::PostEvent("Play_loop", nullptr, 0x7F00, Listener());
    // One handler is cancelled through its cookie and the other through its playing id, both
    // before any step. Play_loop has an entry due in the first phase, so a handler left in place
    // would be heard.
    SoundEngine::CancelEventCallbackCookie(&owner);
    SoundEngine::CancelEventCallback(b);
    Step(4);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SoundEngineTest, BadDescriptionsAreLoggedAndLeftOut) {
    LogCapture log;
    // Text that does not parse fails as a whole, and the error carries the name given as second
    // argument. A single bad entry, as below, leaves the load successful.
    EXPECT_FALSE(SoundEngine::LoadMusicDescriptions("{\"events\": [", "music.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "music.json"));
    // Each entry breaks one rule: a bpm that is negative or not a number, bpm or bars without the
    // other, a loop that is not a boolean, a huge beat count (100000 bars of 4 make 400000 beats),
    // a cue at 9 s in music 2 s long, a loop of one millisecond, and a value that is no object.
    const char* entries[] = {
        R"({"bpm": -1, "bars": 2})",       R"({"bpm": "fast", "bars": 2})", R"({"bpm": 120})",
        R"({"bars": 2})",                   R"({"bpm": 120, "bars": 1, "loop": "yes"})",
        R"({"bpm": 1000, "bars": 100000})", R"({"bpm": 120, "bars": 1, "cues": [{"time": 9, "name": "x"}]})",
        R"({"duration": 0.001, "loop": true})", R"(7)",
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        // Without this, the error from the previous entry would satisfy the check for this one.
        log.Clear();
        std::string doc = std::string(R"({"events": {"Bad": )") + entry + R"(, "Good": {"duration": 1}}})";
        EXPECT_TRUE(SoundEngine::LoadMusicDescriptions(doc, "music.json"));
        EXPECT_TRUE(log.Contains(LogType::Error, "\"Bad\""));
        EXPECT_EQ(SoundEngine::FindMusic("Bad"), nullptr);
        EXPECT_NE(SoundEngine::FindMusic("Good"), nullptr);
    }
}

}  // namespace
}  // namespace engine
