/*
 * Checks the state machine behind the animator without an engine or scene: each test sets
 * parameters or calls Play, moves time with Advance and looks at the state, the normalized time
 * and the clip events. The fixture parses one door controller and records events as text through
 * onClipEvent. Take empties that record, so expectations cover just the latest steps. The last
 * test is about parsing alone and needs no fixture.
 */
#include "engine/animation/animator_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/crc32.h"

namespace engine {
namespace {

// "Closed" is the default although it comes second, and its events are listed out of time order.
// Opening needs the trigger and an unlocked door. The last transition has no "from", so it applies
// in any state.
constexpr const char* kDoor = R"({
  "defaultState": "Closed",
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Reset", "type": "trigger"},
                 {"name": "Locked", "type": "bool"}],
  "states": [
    {"name": "Opened", "clip": {"name": "door_open", "length": 1, "loop": true}},
    {"name": "Closed", "clip": {"name": "door_idle", "length": 1, "loop": true,
      "events": [{"time": 0.5, "function": "SpawnDownPipe", "float": 2.5}, {"time": 0, "function": "Tick"}]}},
    {"name": "Opening", "speed": 2, "clip": {"name": "door_opening", "length": 1,
      "events": [{"time": 0.5, "function": "FireBall", "object": "Params_A"}, {"time": 1, "function": "FadeEnded"}]}}
  ],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}, {"parameter": "Locked", "value": false}]},
    {"from": "Opening", "to": "Opened", "exitTime": 1},
    {"to": "Closed", "conditions": [{"parameter": "Reset"}]}
  ]
})";

class AnimatorStateTest : public ::testing::Test {
protected:
    AnimatorStateTest() : animator(AnimatorController::Parse(kDoor, "door.json")) {
        animator.onClipEvent = [this](const std::string& f, const ClipEventArgument& a) {
            std::string s = f;
            // Keeps three characters, so "2.500000" becomes "2.5". That works for values with one
            // digit before the point.
            if (a.kind == ClipEventArgument::Kind::Float) s += "(" + std::to_string(a.floatValue).substr(0, 3) + ")";
            if (a.kind == ClipEventArgument::Kind::Object) s += "(" + a.objectName + ")";
            calls.push_back(s);
        };
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    AnimatorState animator;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(AnimatorStateTest, PlayActsInsideTheCall) {
    EXPECT_EQ(animator.stateName(), "Closed");
    ASSERT_TRUE(animator.Play("Opening", 0, 0.25f));
    // No Advance has run: Play switches state and time before it returns.
    EXPECT_EQ(animator.stateName(), "Opening");
    EXPECT_EQ(animator.clipName(), "door_opening");
    EXPECT_FLOAT_EQ(animator.clipLength(), 1);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
    EXPECT_EQ(animator.shortNameHash(), Crc32("Opening"));
    // A state can also be named by the CRC-32 of its name. The explicit time 0 restarts it, unlike
    // the call below that gives no time.
    ASSERT_TRUE(animator.Play(Crc32("Opened"), 0, 0));
    EXPECT_EQ(animator.stateName(), "Opened");
    animator.Advance(0.3f);
    ASSERT_TRUE(animator.Play("Opened"));  // same state, no time given: keeps its time
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.3f);
}

TEST_F(AnimatorStateTest, UnknownStatesLayersAndParametersAreLoggedAndChangeNothing) {
    LogCapture capture;
    EXPECT_FALSE(animator.Play("Ajar"));
    EXPECT_FALSE(animator.Play("Opening", 1, 0));
    EXPECT_FALSE(animator.Play(12345));
    animator.SetTrigger("Locked");  // a bool, not a trigger
    animator.SetBool("Nope", true);
    EXPECT_EQ(animator.stateName(), "Closed");
    // One error for each of the five calls above, including the trigger call on a bool and the
    // layer that does not exist.
    EXPECT_EQ(capture.Count(LogType::Error), 5);
    EXPECT_TRUE(capture.Contains(LogType::Error, "\"Ajar\""));
    EXPECT_TRUE(capture.Contains(LogType::Error, "\"Nope\""));
}

TEST_F(AnimatorStateTest, ClipEventsFireOnEveryPassWithTheirArguments) {
    animator.Advance(0.6f);
    EXPECT_EQ(Take(), (Calls{"Tick", "SpawnDownPipe(2.5)"}));
    animator.Advance(0.6f);
    EXPECT_EQ(Take(), (Calls{"Tick"}));
    // From 1.2 to 2.2 the clip passes 1.5 and 2.0, so the event in mid-clip comes before the one
    // at the start of the next pass.
    animator.Advance(1.f);
    EXPECT_EQ(Take(), (Calls{"SpawnDownPipe(2.5)", "Tick"}));
    animator.Advance(0.f);
    EXPECT_EQ(Take(), Calls{});
}

// A looping clip with events under a hostile speed: each update calls a bounded number.
TEST_F(AnimatorStateTest, AHugeSpeedCallsABoundedNumberOfEvents) {
    for (float speed : {1e15f, 3e38f}) {
        animator.speed = speed;
        for (int frame = 0; frame < 4; ++frame) {
            animator.Advance(1.f / 60);
            // The clip has two events, so a pass can add at most two calls.
            EXPECT_LE(Take().size(), 2u * (kMaxPassesPerUpdate + 2)) << speed;
        }
    }
}

TEST_F(AnimatorStateTest, EventsJumpedOverByPlayDoNotFire) {
    animator.Play("Opening", 0, 0.6f);
    // FireBall at 0.5 lies before the time given to Play and is skipped, while FadeEnded at 1 is
    // crossed.
    animator.Advance(0.25f);  // speed 2: 0.6 -> 1.1
    EXPECT_EQ(Take(), (Calls{"FadeEnded"}));
    animator.Play("Opening", 0, 0.5f);
    animator.Advance(0.01f);  // an event right at the play time counts
    EXPECT_EQ(Take(), (Calls{"FireBall(Params_A)"}));
}

TEST_F(AnimatorStateTest, TriggersStayUntilATransitionTakesThem) {
    animator.SetBool("Locked", true);
    animator.SetTrigger("Open");
    animator.Advance(0.1f);
    animator.Advance(0.1f);
    // The trigger alone is not enough while Locked is true. It stays set over both updates and is
    // used up only when the transition is taken.
    EXPECT_EQ(animator.stateName(), "Closed");
    EXPECT_TRUE(animator.IsTriggerSet("Open"));
    animator.SetBool("Locked", false);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.stateName(), "Opening");
    EXPECT_FALSE(animator.IsTriggerSet("Open"));
    animator.SetTrigger("Open");
    animator.ResetTrigger("Open");
    EXPECT_FALSE(animator.IsTriggerSet("Open"));
}

TEST_F(AnimatorStateTest, ExitTimeMovesOnAfterTheClipsLastEvents) {
    animator.Play("Opening", 0, 0);
    animator.Advance(0.3f);
    EXPECT_EQ(Take(), (Calls{"FireBall(Params_A)"}));
    // At speed 2 the clip goes from 0.6 to 1.2. The event at 1 still fires before the exit, and
    // the new state starts at 0: the 0.2 beyond the end is not carried over.
    animator.Advance(0.3f);
    EXPECT_EQ(Take(), (Calls{"FadeEnded"}));
    EXPECT_EQ(animator.stateName(), "Opened");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    animator.SetTrigger("Reset");  // from any state
    animator.Advance(0.1f);
    EXPECT_EQ(animator.stateName(), "Closed");
}

TEST_F(AnimatorStateTest, SpeedEnabledAndRebind) {
    animator.speed = 0.5f;
    animator.Advance(1);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    animator.enabled = false;
    animator.Advance(1);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    animator.enabled = true;
    animator.SetBool("Locked", true);
    animator.Play("Opened", 0, 0.7f);
    // Goes back to the default state at time 0 and resets parameters too, so Locked is false
    // again.
    animator.Rebind();
    EXPECT_EQ(animator.stateName(), "Closed");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    EXPECT_FALSE(animator.GetBool("Locked"));
}

TEST_F(AnimatorStateTest, AHandlerThatPlaysStopsTheOldClipsEvents) {
    animator.onClipEvent = [this](const std::string& f, const ClipEventArgument&) {
        calls.push_back(f);
        if (f == "Tick") animator.Play("Opened", 0, 0);
    };
    animator.Advance(0.6f);
    // The step of 0.6 would also have reached SpawnDownPipe at 0.5. Changing state inside the
    // handler drops the rest of the old clip's events, and the new state does not receive the
    // remaining time.
    EXPECT_EQ(Take(), (Calls{"Tick"}));
    EXPECT_EQ(animator.stateName(), "Opened");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
}

TEST(AnimatorControllerTest, DamagedFilesAreLoggedErrorsNamingTheFile) {
    // Each text is refused for its own reason, such as cut-off JSON, no states, a number given as
    // text, an unknown or repeated name, or a looping clip of almost no length.
    const char* bad[] = {
        R"({"states": [)",
        R"({"states": []})",
        R"({"states": [{"name": "A", "clip": {"length": "1"}}]})",
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]})",
        R"({"parameters": [{"name": "X", "type": "int"}], "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "function": "F", "float": 1, "object": "o"}]}}]})",
        R"({"states": [{"name": "A", "clip": {"length": 1e-30, "loop": true, "events": [{"time": 0, "function": "F"}]}}]})",
        R"({"states": [{"name": "A"}, {"name": "A"}]})",
    };
    for (const char* text : bad) {
        // A new capture for each text, so an error from an earlier one cannot satisfy the check.
        LogCapture capture;
        EXPECT_EQ(AnimatorController::Parse(text, "prop.json"), nullptr) << text;
        EXPECT_TRUE(capture.Contains(LogType::Error, "prop.json")) << text;
    }
}

}  // namespace
}  // namespace engine
