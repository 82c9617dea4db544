/*
 * Drives a TweenRunner by hand and checks the values it writes and the completions it calls.
 * Tweens are started through the runner's own methods or from a TweenSpec, and nothing moves until
 * Advance is given a scaled and an unscaled time step. Since steps are chosen by the tests, each
 * expected value can be worked out from elapsed time over duration. Targets are locals captured by
 * reference, so they have to outlive the tweens that use them.
 */
#include "engine/animation/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TweenOptions Opt(float duration, EaseType ease = EaseType::linear, std::string name = {}) {
    TweenOptions o;
    o.duration = duration;
    o.ease = ease;
    o.name = std::move(name);
    return o;
}

// A stand-in for a transform: tweens reach it only through accessors.
struct Point {
    Vector3 p;
    // Both lambdas hold this, so the Point must stay where it is for as long as a tween uses the
    // access.
    Vector3Access access() {
        return {[this] { return p; }, [this](Vector3 v) { p = v; }};
    }
};

void ExpectNear(Vector3 v, Vector3 e) {
    EXPECT_NEAR(v.x, e.x, 1e-4f);
    EXPECT_NEAR(v.y, e.y, 1e-4f);
    EXPECT_NEAR(v.z, e.z, 1e-4f);
}

TEST(TweenTest, EveryEaseStartsOnTheStartValueAndEndsOnTheEnd) {
    TweenRunner runner;
    for (int i = 0; i < kEaseTypeCount; ++i) {
        auto ease = static_cast<EaseType>(i);
        // Neither end of the range, so a setter that was never called fails the first check.
        float value = -1;
        runner.ValueTo(2, 7, [&](float v) { value = v; }, Opt(1, ease));
        // A step of zero still applies the tween, which shows the value at the very start.
        runner.Advance(0, 0);
        EXPECT_FLOAT_EQ(value, 2) << "ease " << i;
        runner.Advance(1, 1);
        EXPECT_NEAR(value, ease == EaseType::punch ? 2 : 7, 1e-5f) << "ease " << i;  // a punch returns
        EXPECT_EQ(runner.runningCount(), 0);
    }
}

TEST(TweenTest, KillByNameSkipsCompletionsOfJustThoseTweens) {
    TweenRunner runner;
    std::vector<std::string> done;
    for (const char* name : {"Switch", "MoveUpDown", "Switch"}) {
        TweenOptions o = Opt(0.5f, EaseType::easeOutSine, name);
        // Captures name by value because the loop variable is gone by the time the completion
        // runs.
        o.onComplete = [&done, name] { done.push_back(name); };
        runner.ValueTo(0, 1, [](float) {}, o);
    }
    // 0.2 of 0.5 s, so all three are still running when the name is killed.
    runner.Advance(0.2f, 0.2f);
    EXPECT_TRUE(runner.IsRunning("Switch"));
    EXPECT_EQ(runner.KillByName("Switch"), 2);
    EXPECT_FALSE(runner.IsRunning("Switch"));
    runner.Advance(1, 1);
    EXPECT_EQ(done, (std::vector<std::string>{"MoveUpDown"}));
    EXPECT_EQ(runner.KillByName("Switch"), 0);
}

TEST(TweenTest, TimersFireOnceUnlessKilled) {
    TweenRunner runner;
    int fired = 0;
    TweenId tap = runner.Timer(1, [&] { ++fired; });
    runner.Advance(0.5f, 0.5f);
    EXPECT_TRUE(runner.Kill(tap));  // the second tap came in time
    EXPECT_FALSE(runner.Kill(tap));
    runner.Advance(1, 1);
    EXPECT_EQ(fired, 0);
    TweenId again = runner.Timer(1, [&] { ++fired; }, true);
    // A new timer must not reuse the old id, or a caller still holding tap could kill it.
    EXPECT_NE(again, tap);
    // The timer was started with true, so it counts the second argument. This step alone reaches
    // its 1 s; the next one shows that it does not fire again.
    runner.Advance(0, 1);  // real time runs at time scale 0
    runner.Advance(0, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(runner.IsRunning(again));
}

TEST(TweenTest, CompletionsMayStartAndKillTweens) {
    TweenRunner runner;
    std::vector<std::string> log;
    // Declared before the tween it will name, since a's completion captures it by reference and
    // reads it when it runs, after the assignment below.
    TweenId c = 0;
    TweenOptions a = Opt(0.1f);
    a.onComplete = [&] {
        log.push_back("a");
        runner.Kill(c);
        runner.Timer(0.1f, [&] { log.push_back("b"); });
    };
    runner.ValueTo(0, 1, [](float) {}, a);
    TweenOptions co = Opt(0.1f);
    co.onComplete = [&] { log.push_back("c"); };
    c = runner.ValueTo(0, 1, [](float) {}, co);
    // Both tweens pass their 0.1 s in this step. The first started completes first and kills c,
    // whose own completion was due in the same pass and must not run.
    runner.Advance(0.5f, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));  // b started this pass waits for the next
    runner.Advance(0.5f, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(TweenTest, ATweenWhoseTargetIsGoneDropsSilently) {
    TweenRunner runner;
    bool alive = true;
    int sets = 0;
    bool completed = false;
    TweenOptions o = Opt(1);
    o.alive = [&] { return alive; };
    o.onComplete = [&] { completed = true; };
    runner.ValueTo(0, 1, [&](float) { ++sets; }, o);
    runner.Advance(0.5f, 0.5f);
    alive = false;
    // The step would finish the tween, but alive is now false: no further set, no completion, and
    // the tween is removed.
    runner.Advance(1, 1);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runner.runningCount(), 0);
}

TEST(TweenTest, MovesReadTheirStartAfterTheDelayAndCanKeepToOneAxis) {
    TweenRunner runner;
    Point pt{{0, 0, 5}};
    TweenOptions o = Opt(1);
    o.delay = 0.5f;
    runner.MoveTo(pt.access(), {10, 10, 0}, o, kTweenX);
    // Still inside the 0.5 s delay, so the start value has not been read.
    runner.Advance(0.25f, 0.25f);
    pt.p = {2, 3, 5};  // moved by something else before the tween starts
    runner.Advance(0.75f, 0.75f);  // half way: from x = 2, read after the delay
    // 1 s in total less the delay is half the move: 2 + (10 - 2) / 2 = 6. The target's y and z are
    // left out by the mask.
    ExpectNear(pt.p, {6, 3, 5});
    // The access writes whole vectors, so a move along x has to keep the current y and z rather
    // than those seen at its start.
    pt.p.y = 8;  // y stays someone else's
    runner.Advance(1, 1);
    ExpectNear(pt.p, {10, 8, 5});
}

TEST(TweenTest, MoveByAtASpeedTakesDistanceOverSpeed) {
    TweenRunner runner;
    Point pt{{1, 1, 0}};
    TweenOptions o = Opt(100);
    // Replaces the duration of 100: a distance of 4 at speed 2 takes 2 s, so y goes 1, 3, 5.
    o.speed = 2;
    TweenId id = runner.MoveBy(pt.access(), {0, 4, 0}, o, kTweenY | kTweenZ);  // x excluded
    runner.Advance(1, 1);
    ExpectNear(pt.p, {1, 3, 0});
    runner.Advance(1, 1);
    ExpectNear(pt.p, {1, 5, 0});
    EXPECT_FALSE(runner.IsRunning(id));
}

TEST(TweenTest, RotationsTurnTheShortWayByTurnsAndShakeBackToTheStart) {
    TweenRunner runner;
    Point euler{{0, 0, 350}};
    runner.Start(TweenSpec::RotateTo(euler.access(), {0, 0, 10}, Opt(1)));
    runner.Advance(0.5f, 0.5f);
    // From 350 to 10 the short way is +20, not -340. Angles are not wrapped back, hence 360
    // halfway and 370 at the end.
    ExpectNear(euler.p, {0, 0, 360});
    runner.Advance(1, 1);
    ExpectNear(euler.p, {0, 0, 370});

    Point spin{{0, 0, 0}};
    // Given in turns: 2 turns are 720 degrees over 2 s, so half the time gives 360.
    runner.Start(TweenSpec::RotateByTurns(spin.access(), {0, 0, 2}, Opt(2)));
    runner.Advance(1, 1);
    ExpectNear(spin.p, {0, 0, 360});

    Point shaken{{0, 0, 30}};
    runner.Start(TweenSpec::ShakeRotation(shaken.access(), {0, 0, 10}, Opt(1)));
    runner.Advance(0.1f, 0.1f);
    // The shake's exact offset is left open and just its size is bounded. A tenth of the way in, a
    // strength of 10 fading to nothing allows 10 * 0.9 = 9, plus a little for rounding.
    EXPECT_NEAR(shaken.p.z, 30, 9.001f);
    runner.Advance(1, 1);
    ExpectNear(shaken.p, {0, 0, 30});
}

TEST(TweenTest, ColourAndAlphaFades) {
    TweenRunner runner;
    Color c = Color::white();
    runner.Start(TweenSpec::ColorTo({[&] { return c; }, [&](Color v) { c = v; }}, Color(0, 0, 0, 0), Opt(1)));
    float alpha = 1;
    runner.Start(TweenSpec::AlphaTo({[&] { return alpha; }, [&](float v) { alpha = v; }}, 0.2f, Opt(2)));
    // Half of the colour's 1 s but a quarter of the alpha's 2 s: 1 - 0.8 / 4 = 0.8.
    runner.Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.8f);
}

TEST(TweenTest, SequencesPlayTheirStepsInTurn) {
    TweenRunner runner;
    std::vector<std::string> log;
    Point pt;
    TweenOptions move = Opt(1);
    move.onComplete = [&] { log.push_back("moved"); };
    TweenOptions pause = Opt(0.5f);
    // The length comes from the steps, 1 + 0.5 + 0 + 1 = 2.5 s, so the sequence's own duration
    // stays 0.
    TweenOptions whole = Opt(0);
    whole.onComplete = [&] { log.push_back("sequence"); };
    runner.Start(TweenSpec::Sequence(
        {TweenSpec::MoveTo(pt.access(), {4, 0, 0}, move), TweenSpec::Timer(pause),
         TweenSpec::Call([&] { log.push_back("call"); }), TweenSpec::MoveBy(pt.access(), {0, 2, 0}, Opt(1))},
        whole));
    runner.Advance(1.25f, 1.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
    ExpectNear(pt.p, {4, 0, 0});
    runner.Advance(0.5f, 0.5f);  // 0.25 s past the interval: the call, then a quarter of the last move
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "call"}));
    // Time left over from one step carries into the next: 1.75 - 1.5 = 0.25 s of the last move
    // gives y = 2 * 0.25. MoveBy adds to where the first move ended, so x stays 4.
    ExpectNear(pt.p, {4, 0.5f, 0});
    runner.Advance(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "call", "sequence"}));
    EXPECT_EQ(runner.runningCount(), 0);
}

TEST(TweenTest, KillingASequenceKillsItsSteps) {
    TweenRunner runner;
    bool any = false;
    TweenOptions step = Opt(1);
    step.onComplete = [&] { any = true; };
    TweenOptions whole = Opt(0, EaseType::linear, "arrowMove");
    whole.onComplete = [&] { any = true; };
    runner.Start(TweenSpec::Sequence({TweenSpec::Timer(step), TweenSpec::Timer(step)}, whole));
    runner.Advance(0.5f, 0.5f);
    // Counts the sequence as one tween, and its unnamed steps go with it.
    EXPECT_EQ(runner.KillByName("arrowMove"), 1);
    EXPECT_EQ(runner.runningCount(), 0);
    runner.Advance(5, 5);
    EXPECT_FALSE(any);
}

TEST(TweenTest, PingPongLoopsGoThereAndBackUntilKilled) {
    TweenRunner runner;
    float v = 0;
    TweenOptions o = Opt(1);
    o.loop = TweenLoop::PingPong;
    TweenId id = runner.ValueTo(0, 10, [&](float x) { v = x; }, o);
    runner.Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v, 5);
    runner.Advance(1, 1);  // 1.5: halfway back
    EXPECT_FLOAT_EQ(v, 5);
    runner.Advance(0.25f, 0.25f);
    // 1.75 is the reading that tells this from a restarting loop: on the way back it is 10 * 0.25
    // = 2.5, where a restart would give 7.5. At 1.5 both would give 5.
    EXPECT_FLOAT_EQ(v, 2.5f);
    runner.Advance(0.5f, 0.5f);  // 2.25: going out again
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_TRUE(runner.Kill(id));
}

TEST(TweenTest, ASpecCanBeStartedAgain) {
    TweenRunner runner;
    int ends = 0;
    TweenOptions o = Opt(0.5f);
    o.onComplete = [&] { ++ends; };
    TweenSpec prepared = TweenSpec::Value(0, 1, [](float) {}, o);
    // Starting must leave the spec intact, callbacks included, so that it can be kept and started
    // again.
    runner.Start(prepared);
    runner.Advance(1, 1);
    runner.Start(prepared);
    runner.Advance(1, 1);
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace engine
