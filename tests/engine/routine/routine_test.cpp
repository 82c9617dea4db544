/*
 * Checks when routines run: how far one gets inside StartRoutine, in which later frame each kind
 * of wait lets it go on, and what ends it early. Progress is written as words to one shared list,
 * and the tests step the engine frame by frame and compare that list with what they expect. SetUp
 * clears the list and makes a fresh host, so no test sees the words of another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

std::vector<std::string> trace;

struct Host : Behaviour {};

// The name is taken by value, so the coroutine frame keeps its own copy; a reference to the
// caller's temporary would dangle after the first wait. Steps("a", 2) writes a0, waits, writes a1,
// waits and writes a.end, so n waits take n frames.
Routine Steps(std::string name, int n) {
    for (int i = 0; i < n; ++i) {
        trace.push_back(name + std::to_string(i));
        co_await WaitForNextFrame{};
    }
    trace.push_back(name + ".end");
}

class RoutineTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachWaitResumesNextFrame) {
    auto h = host->StartRoutine(Steps("a", 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
    EXPECT_TRUE(h.running());
    Step();
    EXPECT_EQ(trace.back(), "a1");
    Step();
    EXPECT_EQ(trace.back(), "a.end");
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(h.set());  // stays set until the game clears it
}

TEST_F(RoutineTest, AWaitIssuedInAFrameNeverResumesInThatFramesPass) {
    struct Starter : Behaviour {
        void Update() override {
            // Without the frame check the second Step would start another routine and add a second
            // u0.
            if (Time::frameCount() == 0) StartRoutine(Steps("u", 1));
        }
    };
    GameObject::Create("S")->AddComponent<Starter>();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"u0"}));
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"u0", "u.end"}));
}

Routine Waiter(float seconds, bool real) {
    if (real)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    trace.push_back("done");
}

TEST_F(RoutineTest, ScaledSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    host->StartRoutine(Waiter(0.1f, false));
    Time::SetTimeScale(0);
    // Scaled time does not move here, so ten steps bring the 0.1 seconds no nearer; four steps at
    // scale 1 then finish them.
    Step(10);
    EXPECT_TRUE(trace.empty());
    Time::SetTimeScale(1);
    Step(4);
    EXPECT_EQ(trace.size(), 1u);
    trace.clear();
    host->StartRoutine(Waiter(0.1f, true));
    Time::SetTimeScale(0);
    Step(4);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsAFrame) {
    host->StartRoutine(Waiter(0, false));
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_EQ(trace.size(), 1u);
}

Routine Nested() {
    trace.push_back("outer.begin");
    // The inner routine runs up to its first wait inside this await. When it ends, the outer one
    // goes on in the same step, without losing a frame.
    co_await Steps("inner", 1);
    trace.push_back("outer.end");
}

TEST_F(RoutineTest, NestedRoutineStartsAtOnceAndResumesTheOuterWhenItEnds) {
    auto h = host->StartRoutine(Nested());
    EXPECT_EQ(trace, (std::vector<std::string>{"outer.begin", "inner0"}));
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer.begin", "inner0", "inner.end", "outer.end"}));
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, StoppingTheOuterStopsTheNested) {
    auto h = host->StartRoutine(Nested());
    host->StopRoutine(h);
    Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer.begin", "inner0"}));
}

TEST_F(RoutineTest, PredicateEndOfFrameFixedStepAndHandleWaits) {
    bool flag = false;
    // The coroutine lambdas capture nothing and take what they need as parameters, which are
    // copied into the coroutine frame. Captures would stay in the lambda object and be gone once
    // that is destroyed.
    auto pred = [](bool* f) -> Routine {
        co_await WaitUntil{[f] { return *f; }};
        trace.push_back("until");
    };
    auto end = []() -> Routine {
        co_await WaitForEndOfFrame{};
        trace.push_back("end");
    };
    auto fixed = []() -> Routine {
        co_await WaitForFixedUpdate{};
        trace.push_back("fixed");
    };
    auto h = host->StartRoutine(pred(&flag));
    auto awaitHandle = [](RoutineHandle other) -> Routine {
        co_await other;
        trace.push_back("handle");
    };
    host->StartRoutine(awaitHandle(h));
    host->StartRoutine(end());
    host->StartRoutine(fixed());
    // The end-of-frame routine was started first, yet the fixed one resumes before it: the place
    // in the frame decides, not the order of starting.
    Step(1, 0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "end"}));
    flag = true;
    Step();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "end", "until", "handle"}));
}

TEST_F(RoutineTest, DeactivationKillsRoutinesDisablingKeepsThem) {
    host->StartRoutine(Steps("a", 5));
    host->SetEnabled(false);
    Step();
    EXPECT_EQ(trace.back(), "a1");
    host->gameObject()->SetActive(false);
    // Deactivation drops the routine instead of pausing it: a2 never comes and the scheduler holds
    // nothing.
    Step(3);
    EXPECT_EQ(trace.back(), "a1");
    EXPECT_EQ(RoutineScheduler::liveCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveHostWarnsAndRunsNothing) {
    host->gameObject()->SetActive(false);
    LogCapture log;
    auto h = host->StartRoutine(Steps("a", 1));
    EXPECT_FALSE(h.set());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains(LogType::Warning, "inactive"));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndStops) {
    auto thrower = []() -> Routine {
        // The wait puts the throw into a resume during Step, outside the StartRoutine call.
        co_await WaitForNextFrame{};
        throw std::runtime_error("routine failed");
    };
    LogCapture log;
    auto h = host->StartRoutine(thrower());
    Step();
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.Contains(LogType::Exception, "routine failed"));
}

TEST_F(RoutineTest, InvokeCallsAfterScaledSeconds) {
    int called = 0;
    host->Invoke(0.05f, [&] { ++called; });
    Step(1);
    EXPECT_EQ(called, 0);
    Step(1);
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace engine
