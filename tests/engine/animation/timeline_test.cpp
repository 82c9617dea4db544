/*
 * Plays small timelines parsed from JSON through a TimelineDirector and checks which calls their
 * clips receive, in which order and at which local time. The fixture registers the behaviour
 * types, parses the shared cutscene and hands it to the director; Recorder then writes its calls
 * to a log that the tests empty with Take between steps. Expected lists therefore cover just the
 * calls since the last Take, and a missing or extra Take changes what the next comparison means.
 */
#include "engine/animation/timeline_director.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Registered by type alone, behaviours are given no pointer to the fixture, so they reach its log
// through this global. While it is null, Note drops the call.
std::vector<std::string>* g_calls = nullptr;

// Logs every call as "<clip> <call>[ <local time>]".
class Recorder : public TimelineClipBehaviour {
public:
    void OnGraphStart(const TimelineClipContext& c) override { Note(c, "start"); }
    void OnGraphStop(const TimelineClipContext& c) override { Note(c, "stop"); }
    void OnBehaviourPlay(const TimelineClipContext& c) override { Note(c, "play"); }
    void OnBehaviourPause(const TimelineClipContext& c) override { Note(c, "pause"); }
    void ProcessFrame(const TimelineClipContext& c, double t) override {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", t);
        Note(c, std::string("process ") + buf);
    }

private:
    static void Note(const TimelineClipContext& c, const std::string& what) {
        if (g_calls) g_calls->push_back(c.clip.name + " " + what);
    }
};

// Stops its director from inside a frame (a cutscene ending itself).
class Stopper : public TimelineClipBehaviour {
public:
    // Calls back into the director while it is still working through the frame's clips, so Stop
    // has to cope with a graph in use.
    void ProcessFrame(const TimelineClipContext& c, double) override { c.director.Stop(); }
};

// B is listed before A so that start order differs from file order. C lasts from 0.6 to 0.61,
// short enough for one step to jump over it. The last clip ends at 1 + 1 = 2, which is the
// duration.
constexpr const char* kCutscene = R"({
  "name": "cutscene",
  "tracks": [
    {"name": "main", "clips": [
      {"name": "B", "start": 1, "duration": 1, "type": "Recorder"},
      {"name": "A", "start": 0, "duration": 1, "type": "Recorder", "exposed": {"target": "girl"}}]},
    {"name": "blips", "clips": [{"name": "C", "start": 0.6, "duration": 0.01, "type": "Recorder"}]}
  ]
})";

class TimelineTest : public ::testing::Test {
protected:
    TimelineTest() {
        g_calls = &calls;
        registry.Register<Recorder>("Recorder");
        registry.Register<Stopper>("Stopper");
        asset = TimelineAsset::Parse(kCutscene, "cutscene.json");
        director.SetAsset(asset);
    }
    // Runs before the members are destroyed, so a call made during their teardown finds no log to
    // write to.
    ~TimelineTest() override { g_calls = nullptr; }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    TimelineClipRegistry registry;
    std::shared_ptr<const TimelineAsset> asset;
    // Keeps the registry's address, so it is declared after the registry: built later, destroyed
    // earlier.
    TimelineDirector director{&registry};
};

using Calls = std::vector<std::string>;

TEST_F(TimelineTest, GraphStartRunsInsidePlayAndStopEndsTheGraph) {
    ASSERT_NE(asset, nullptr);
    EXPECT_DOUBLE_EQ(director.duration(), 2.0);
    director.Play();
    EXPECT_TRUE(director.isPlaying());
    EXPECT_EQ(Take(), (Calls{"A start", "B start", "C start"}));  // by start time within a track
    director.Advance(0.25);
    EXPECT_EQ(Take(), (Calls{"A play", "A process 0.25"}));
    director.Stop();
    // Pause goes just to A, the one clip entered by 0.25, while stop reaches all three because
    // each had its graph start.
    EXPECT_EQ(Take(), (Calls{"A pause", "A stop", "B stop", "C stop"}));
    EXPECT_FALSE(director.graphValid());
    EXPECT_DOUBLE_EQ(director.time(), 0);
}

TEST_F(TimelineTest, PauseAndResumeWrapTheActiveClipsAndFreezeTime) {
    director.Play();
    director.Advance(0.5);
    Take();
    director.Pause();
    EXPECT_EQ(Take(), (Calls{"A pause"}));
    director.Advance(0.3);
    EXPECT_DOUBLE_EQ(director.time(), 0.5);
    EXPECT_EQ(Take(), Calls{});
    director.Resume();
    EXPECT_EQ(Take(), (Calls{"A play"}));
    director.Advance(0.7);  // leaves A, passes over C whole, enters B
    // From 0.5 to 1.2. The order is leave, pass over, enter, not that of the clip times, since A
    // ends at 1 and C already at 0.61. C still gets one frame, at its local end.
    EXPECT_EQ(Take(), (Calls{"A pause", "C play", "C process 0.01", "C pause", "B play", "B process 0.20"}));
    director.Pause();
    director.Stop();  // already paused: no second pause
    EXPECT_EQ(Take(), (Calls{"B pause", "A stop", "B stop", "C stop"}));
}

TEST_F(TimelineTest, HoldStaysOnTheLastFrameAndKeepsPlaying) {
    director.Play();
    director.Advance(1.5);
    Take();
    // 1.5 + 5 is held at the duration, 2.0, where B's local time is 2 - 1 = 1. Further advances
    // process that same frame again.
    director.Advance(5);
    EXPECT_DOUBLE_EQ(director.time(), 2.0);
    EXPECT_TRUE(director.isPlaying());
    EXPECT_EQ(Take(), (Calls{"B process 1.00"}));
    director.Advance(1);
    EXPECT_EQ(Take(), (Calls{"B process 1.00"}));
}

TEST_F(TimelineTest, NoneStopsAfterTheLastFrame) {
    director.wrapMode = DirectorWrapMode::None;
    director.Play();
    director.Advance(1.5);
    Take();
    // 2.5 lies past the end: B is still processed at its final time before the graph stops, so a
    // clip can reach its end state.
    director.Advance(1);
    EXPECT_EQ(Take(), (Calls{"B process 1.00", "B pause", "A stop", "B stop", "C stop"}));
    EXPECT_FALSE(director.isPlaying());
    EXPECT_DOUBLE_EQ(director.time(), 0);
}

TEST_F(TimelineTest, LoopWrapsIntoTheFirstClipsAgain) {
    director.wrapMode = DirectorWrapMode::Loop;
    director.Play();
    director.Advance(1.5);
    Take();
    // 1.5 + 0.8 = 2.3, which wraps to 0.3. B gets its last frame first, and A is entered again
    // without a second graph start.
    director.Advance(0.8);
    EXPECT_NEAR(director.time(), 0.3, 1e-9);
    EXPECT_EQ(Take(), (Calls{"B process 1.00", "B pause", "A play", "A process 0.30"}));
}

TEST_F(TimelineTest, SetTimeJumpsWithoutSweepingAndEvaluateProcessesAtOnce) {
    director.Play();
    Take();
    // A and C lie between 0 and 1.25 but hear nothing, unlike in an Advance over the same span.
    // Evaluate then processes B at 1.25 - 1 without moving time.
    director.SetTime(1.25);
    director.Evaluate();
    EXPECT_EQ(Take(), (Calls{"B play", "B process 0.25"}));
    director.Advance(0.1);
    EXPECT_EQ(Take(), (Calls{"B process 0.35"}));
}

TEST_F(TimelineTest, ExposedReferencesResolveThroughTheDirector) {
    int girl = 0;
    Object* girlObject = reinterpret_cast<Object*>(&girl);  // never dereferenced
    director.resolver = [&](std::string_view key) { return key == "girl" ? girlObject : nullptr; };
    // Index 0 is A because parsing sorted the clips by start; the assert below guards the rest of
    // the test against a changed order.
    const TimelineClip& a = asset->tracks[0].clips[0];
    ASSERT_EQ(a.name, "A");
    TimelineClipContext ctx{director, asset->tracks[0], a};
    // ResolveField goes from the field name through the clip's exposed table to the key "girl",
    // then to the resolver. Resolve takes the key itself.
    EXPECT_EQ(ctx.ResolveField("target"), girlObject);
    EXPECT_EQ(ctx.ResolveField("other"), nullptr);
    EXPECT_EQ(ctx.Resolve("boy"), nullptr);
}

TEST_F(TimelineTest, UnknownClipTypesAreLoggedAndTheRestPlays) {
    LogCapture capture;
    auto odd = TimelineAsset::Parse(R"({"tracks": [{"clips": [
        {"name": "X", "start": 0, "duration": 1, "type": "Nope"},
        {"name": "A", "start": 0, "duration": 1, "type": "Recorder"}]}]})", "odd.json");
    director.Play(odd);
    director.Advance(0.5);
    EXPECT_TRUE(capture.Contains(LogType::Error, "\"Nope\""));
    EXPECT_EQ(Take(), (Calls{"A start", "A play", "A process 0.50"}));
}

TEST_F(TimelineTest, ABehaviourMayStopItsDirectorMidFrame) {
    auto self = TimelineAsset::Parse(R"({"tracks": [{"clips": [
        {"name": "S", "start": 0, "duration": 1, "type": "Stopper"},
        {"name": "A", "start": 0, "duration": 1, "type": "Recorder"}]}]})", "self.json");
    director.Play(self);
    Take();
    // Both clips start at 0 and S comes first, so its Stop lands before A is entered. The frame
    // must then give up the remaining clips: A gets neither play nor process, just the stop that
    // matches its start.
    director.Advance(0.5);
    EXPECT_FALSE(director.graphValid());
    EXPECT_EQ(Take(), (Calls{"A stop"}));  // A was never entered
}

TEST(TimelineAssetTest, DamagedFilesAreLoggedErrorsNamingTheFile) {
    // In turn: tracks that are no array, a clip without a type, a negative start, fields that are
    // no object, and JSON that breaks off.
    for (const char* text : {R"({"tracks": 1})", R"({"tracks": [{"clips": [{"start": 0}]}]})",
                             R"({"tracks": [{"clips": [{"type": "A", "start": -1}]}]})",
                             R"({"tracks": [{"clips": [{"type": "A", "fields": []}]}]})", "{"}) {
        // A new capture for each text, so an error logged for one cannot satisfy the check for the
        // next.
        LogCapture capture;
        EXPECT_EQ(TimelineAsset::Parse(text, "scene.timeline.json"), nullptr) << text;
        EXPECT_TRUE(capture.Contains(LogType::Error, "scene.timeline.json")) << text;
    }
}

}  // namespace
}  // namespace engine
