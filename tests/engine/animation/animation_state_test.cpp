/*
 * Drives AnimationState by hand with chosen time steps and compares the exact order of its
 * notifications and the bone values it produces. One small skeleton serves all tests. The
 * fixture's listeners turn each notification into a line of text in a shared log, and Take empties
 * that log, so an expectation covers only what happened since the previous Take. Update moves time
 * and delivers notifications, while bones change only when the state is applied to the skeleton,
 * as ArmRotation does before reading.
 */
#include "engine/animation/animation_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// "arm" rotates in A (0 -> 90 over 1 s) and C (0 -> -90 over 2 s); B moves it (x 0 -> 1).
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}, {"name": "leg", "parent": "root"}],
  "events": {"a0": {}, "a5": {"int": 5}, "b": {"string": "bee"}},
  "animations": {
    "A": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
          "events": [{"time": 0.5, "name": "a5"}, {"time": 0, "name": "a0"}]},
    "B": {"duration": 0.5, "bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 1}]}},
          "events": [{"time": 0.25, "name": "b", "float": 2.5}]},
    "C": {"duration": 2, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": -90}]}}},
    "L": {"duration": 1, "bones": {"leg": {"rotate": [{"time": 0, "angle": 10}, {"time": 1, "angle": 10}]}}}
  },
  "mixes": [{"from": "A", "to": "B", "duration": 0.2}]
})";

// Listeners are attached in the constructor, before any animation is set, so even the first
// "start" is recorded. Tests add their own handlers with +=, which leaves these in place.
class AnimationStateTest : public ::testing::Test {
protected:
    AnimationStateTest() : data(SkeletonData::Parse(kSkeleton, "test.json")), state(data), skeleton(data) {
        state.onStart += [this](TrackEntry& e) { Note("start", e); };
        state.onInterrupt += [this](TrackEntry& e) { Note("interrupt", e); };
        state.onEnd += [this](TrackEntry& e) { Note("end", e); };
        state.onComplete += [this](TrackEntry& e) { Note("complete", e); };
        state.onEvent += [this](TrackEntry& e, const EventKey& k) { Note("event " + k.name(), e); };
    }
    void Note(const std::string& what, TrackEntry& e) { log.push_back(what + " " + e.animationName()); }
    // Returns the lines so far and leaves the log empty in one go. A test that skips it would see
    // old lines again in its next expectation.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Applies the state first, so calling it changes the skeleton. Index 1 is "arm", the second
    // bone in the JSON.
    float ArmRotation() {
        state.Apply(skeleton);
        return skeleton.bones()[1].rotation;
    }

    // Must stay declared before state and skeleton: members are built in declaration order, and
    // both are constructed from it.
    std::shared_ptr<const SkeletonData> data;
    AnimationState state;
    Skeleton skeleton;
    std::vector<std::string> log;
};

using Log_ = std::vector<std::string>;

TEST_F(AnimationStateTest, ReplacingWithAMixInterruptsNowAndEndsWhenTheMixIsOver) {
    state.SetAnimation(0, "A", true);
    state.Update(0.1f);
    EXPECT_EQ(Take(), (Log_{"start A", "event a0 A"}));
    TrackEntry* b = state.SetAnimation(0, "B", false);
    ASSERT_NE(b, nullptr);
    // The value comes from the "mixes" entry for A to B in the skeleton text; the test sets none
    // itself.
    EXPECT_FLOAT_EQ(b->mixDuration, 0.2f);
    EXPECT_EQ(Take(), (Log_{"interrupt A", "start B"}));
    state.Update(0.1f);
    EXPECT_EQ(Take(), Log_{});  // A fades out silently: no events of its own
    // B reaches 0.25 s, exactly the time of its event, and passes the 0.2 s mix. The event is
    // delivered first, then the end of A.
    state.Update(0.15f);
    EXPECT_EQ(Take(), (Log_{"event b B", "end A"}));
}

TEST_F(AnimationStateTest, ReplacingWithoutAMixEndsTheOldEntryInsideTheCall) {
    state.SetAnimation(0, "C", false);
    state.Update(0.1f);
    Take();
    state.SetAnimation(0, "A", false);
    // C to A has no mix, so the old entry ends at once, but still after the new one has started.
    EXPECT_EQ(Take(), (Log_{"interrupt C", "start A", "end C"}));
    EXPECT_EQ(state.GetCurrent(0)->mixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, LoopingGivesCompleteAtEveryPassWithEventsAroundIt) {
    state.SetAnimation(0, "A", true);
    state.Update(0.6f);
    EXPECT_EQ(Take(), (Log_{"start A", "event a0 A", "event a5 A"}));
    state.Update(0.6f);  // 1.2: the wrap
    // The step from 0.6 to 1.2 crosses the end at 1.0. The finished pass is reported before the
    // new pass fires its event at 0.
    EXPECT_EQ(Take(), (Log_{"complete A", "event a0 A"}));
    state.Update(2.0f);  // 3.2: two more passes in one step
    // From 1.2 to 3.2 the order is a5 at 1.5, the end at 2.0 with a0, a5 at 2.5, and the end at
    // 3.0 with a0.
    EXPECT_EQ(Take(), (Log_{"event a5 A", "complete A", "event a0 A", "event a5 A", "complete A", "event a0 A"}));
}

TEST_F(AnimationStateTest, NonLoopingCompletesOnceAndHoldsItsLastPose) {
    state.SetAnimation(0, "C", false);
    Take();
    // The third step goes from 1.8 to 2.7 s and crosses the end at 2 s. The long step after it
    // must not report completion again.
    for (int i = 0; i < 3; ++i) state.Update(0.9f);
    state.Update(5.f);
    EXPECT_EQ(Take(), (Log_{"complete C"}));
    EXPECT_FLOAT_EQ(ArmRotation(), -90.f);
}

TEST_F(AnimationStateTest, EventsBetweenUpdatesFireOnceEach) {
    state.SetAnimation(0, "A", true);
    Take();
    state.Update(0.49f);
    EXPECT_EQ(Take(), (Log_{"event a0 A"}));
    state.Update(0.01f);
    // The step ends exactly on the event's time, 0.5 s. An event counts in the step that reaches
    // it and not in the one that starts there, so the next updates stay silent.
    EXPECT_EQ(Take(), (Log_{"event a5 A"}));
    state.Update(0.01f);
    state.Update(0.f);
    EXPECT_EQ(Take(), Log_{});
}

TEST_F(AnimationStateTest, EventValuesComeFromTheKeyOrTheEventDefaults) {
    std::vector<EventKey> seen;
    state.onEvent += [&](TrackEntry&, const EventKey& k) { seen.push_back(k); };
    state.SetAnimation(0, "B", false);
    state.Update(0.3f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name(), "b");
    // The key in B gives only a float, so the string falls back to the default declared under
    // "events".
    EXPECT_EQ(seen[0].stringValue, "bee");
    EXPECT_FLOAT_EQ(seen[0].floatValue, 2.5f);
    EXPECT_FLOAT_EQ(seen[0].time, 0.25f);
}

TEST_F(AnimationStateTest, QueuedWithDelayZeroStartsRightAfterComplete) {
    state.SetAnimation(0, "B", false);
    TrackEntry* a = state.AddAnimation(0, "A", false, 0);
    ASSERT_NE(a, nullptr);
    state.Update(0.4f);
    EXPECT_EQ(Take(), (Log_{"start B", "event b B"}));
    state.Update(0.2f);
    // B lasts 0.5 s and the track is at 0.6 s. The switch happens inside this update, and the 0.1
    // s left over is played on A, which is enough to fire its event at 0.
    EXPECT_EQ(Take(), (Log_{"complete B", "interrupt B", "start A", "end B", "event a0 A"}));
    // The pointer handed out when queuing is the entry that later becomes current, so it can be
    // kept and set up in advance.
    EXPECT_EQ(state.GetCurrent(0), a);
    EXPECT_NEAR(a->trackTime, 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, QueuedAfterALoopStartsAtTheEndOfThePassInProgress) {
    state.SetAnimation(0, "A", true);
    state.Update(1.3f);
    Take();
    // At 1.3 s the loop is in its second pass, so delay 0 means 2.0 s and not the end of the first
    // pass.
    state.AddAnimation(0, "C", false, 0);
    state.Update(0.6f);  // 1.9
    EXPECT_EQ(Take(), (Log_{"event a5 A"}));
    state.Update(0.2f);  // 2.1: A's second pass ends at 2.0
    // A completes its pass but does not fire its event at 0 for a third one, because C takes over
    // at that moment.
    EXPECT_EQ(Take(), (Log_{"complete A", "interrupt A", "start C", "end A"}));
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, QueuedWithAPositiveDelayCountsFromThePreviousStart) {
    state.SetAnimation(0, "C", false);
    state.AddAnimation(0, "A", false, 0.5f);
    state.Update(0.4f);
    // The delay runs from the start of C, so A is due at 0.5 s although C would last 2 s. At 0.4 s
    // C still plays; at 0.6 s A has replaced it.
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "C");
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "A");
}

TEST_F(AnimationStateTest, HandlersThatSetAnimationsAppendToTheQueueBeingDelivered) {
    TrackEntry* set = nullptr;
    // Sets a new animation from inside a notification. The entry's handler runs before the
    // fixture's, yet "complete B" is logged ahead of "interrupt B": the new notifications wait
    // until the current one has reached its listeners.
    state.SetAnimation(0, "B", false)->onComplete += [&](TrackEntry&) { set = state.SetAnimation(0, "C", true); };
    state.Update(0.6f);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Take(), (Log_{"start B", "event b B", "complete B", "interrupt B", "start C", "end B"}));
    EXPECT_EQ(state.GetCurrent(0), set);
}

TEST_F(AnimationStateTest, EntryListenersRunBeforeTheStateListeners) {
    TrackEntry* e = state.SetAnimation(0, "B", false);
    Take();
    e->onComplete += [&](TrackEntry&) { log.push_back("entry complete"); };
    state.Update(1.f);
    EXPECT_EQ(Take(), (Log_{"event b B", "entry complete", "complete B"}));
}

TEST_F(AnimationStateTest, ClearingNotifiesInterruptAndEndUnlessAskedNotTo) {
    state.SetAnimation(0, "A", true);
    state.SetAnimation(1, "L", true);
    state.AddAnimation(1, "B", false, 0);
    Take();
    state.ClearTrack(1);
    EXPECT_EQ(Take(), (Log_{"interrupt L", "end L"}));  // the queued B never started
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    // With false the tracks are emptied without any notification.
    state.ClearTracks(false);
    EXPECT_EQ(Take(), Log_{});
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksLogAndChangeNothing) {
    LogCapture capture;
    state.SetAnimation(0, "A", true);
    Take();
    // A failed call returns null and must leave the playing entry alone, which the last two checks
    // of this test confirm.
    EXPECT_EQ(state.SetAnimation(0, "Nope", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "Nope", true, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(9, "A", true), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "A", true), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "\"Nope\""));
    EXPECT_TRUE(capture.Contains(LogType::Error, "track 9"));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "A");
    EXPECT_EQ(Take(), Log_{});
}

TEST_F(AnimationStateTest, MixBlendsLinearlyFromTheOldPose) {
    EXPECT_FLOAT_EQ(state.GetMix("C", "A"), 0.f);
    state.SetMix("C", "A", 0.5f);
    EXPECT_FLOAT_EQ(state.GetMix("C", "A"), 0.5f);
    state.SetAnimation(0, "C", false);
    state.Update(0);
    state.SetAnimation(0, "A", false);
    state.Update(0.25f);
    // C at 0.25 s: -11.25; A at 0.25 s: 22.5; halfway through the mix.
    EXPECT_NEAR(ArmRotation(), 5.625f, 1e-4f);
    // The 0.5 s mix is now over, so the pose is A alone: 90 degrees a second for 0.5 s is 45.
    state.Update(0.25f);
    EXPECT_NEAR(ArmRotation(), 45.f, 1e-4f);
}

TEST_F(AnimationStateTest, EmptyAnimationMixesATrackOutToTheOneBelow) {
    state.SetAnimation(0, "C", false);
    state.SetAnimation(1, "A", false);
    state.Update(0.5f);
    EXPECT_NEAR(ArmRotation(), 45.f, 1e-4f);  // track 1 wins
    state.SetEmptyAnimation(1, 0.5f);
    state.Update(0.25f);
    // A at 0.75: 67.5, C at 0.75: -33.75, half mixed out.
    EXPECT_NEAR(ArmRotation(), 16.875f, 1e-3f);
    Take();
    // The mix out is finished after 0.55 s, so both the old entry and the empty one end and the
    // track has no current entry. Track 0 shows through again: C at 1.05 s is 1.05 times -45, or
    // -47.25.
    state.Update(0.3f);
    EXPECT_EQ(Take(), (Log_{"end A", "end <empty>"}));
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_NEAR(ArmRotation(), -47.25f, 1e-3f);
}

TEST_F(AnimationStateTest, TracksLayerBoneByBoneAndUntouchedBonesKeepTheirValues) {
    // Index 2 is "leg". The odd value shows whether applying resets a bone that no track animates;
    // it must not.
    skeleton.bones()[2].rotation = 33;  // nothing animates it yet
    state.SetAnimation(0, "B", false);
    state.SetAnimation(1, "A", false);
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[1].x, 1.5f, 1e-5f);  // setup 1 + B's 0.5
    EXPECT_NEAR(skeleton.bones()[1].rotation, 22.5f, 1e-4f);
    EXPECT_FLOAT_EQ(skeleton.bones()[2].rotation, 33.f);
    state.SetAnimation(2, "L", true);
    // No Update is needed in between: L holds 10 degrees from start to end, so its pose at time 0
    // already gives the expected value.
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones()[2].rotation, 10.f);
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    state.timeScale = 2;
    TrackEntry* e = state.SetAnimation(0, "C", false);
    e->timeScale = 0.25f;
    state.Update(1.f);
    // One second times 2 for the state and 0.25 for the entry makes 0.5 s.
    EXPECT_FLOAT_EQ(e->trackTime, 0.5f);
    state.timeScale = 0;
    state.Update(1.f);
    EXPECT_FLOAT_EQ(e->trackTime, 0.5f);
}

TEST_F(AnimationStateTest, AnimationApplyPosesAndCollectsEventsOnItsOwn) {
    const Animation* a = data->FindAnimation("A");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->duration, 1.f);
    std::vector<const EventKey*> events;
    // Starting at -1 puts the event at time 0 inside the span. The JSON lists a5 before a0, so the
    // result also shows that events come out in time order.
    a->Apply(skeleton, -1, 0.5f, false, &events, 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->name(), "a0");
    EXPECT_EQ(events[1]->name(), "a5");
    EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 45.f);
    // A weight of 0.5 blends from the value already in the bone: halfway from 45 to the 90 degrees
    // of A at 1 s is 67.5. The null pointer means no events are collected.
    a->Apply(skeleton, 0.5f, 1.0f, false, nullptr, 0.5f);
    EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 67.5f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Hostile numbers give a bounded update: a huge time scale on a looping track delivers at most
// a bounded number of passes, as does a step far past what a float can count in passes.
TEST_F(AnimationStateTest, HugeTimeScalesAndStepsDeliverBoundedPasses) {
    for (float scale : {1e15f, 3.4e38f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        SCOPED_TRACE(scale);
        // Starts each scale with empty tracks, without notifications that would count towards the
        // limit.
        state.ClearTracks(false);
        TrackEntry* a = state.SetAnimation(0, "A", true);
        ASSERT_NE(a, nullptr);
        a->timeScale = scale;
        Take();
        for (int frame = 0; frame < 4; ++frame) state.Update(1.f / 60);
        // The limit covers four updates together and depends on kMaxPassesPerUpdate, not on the
        // scale.
        EXPECT_LE(Take().size(), 4u * 2 * (kMaxPassesPerUpdate + 2));
        // The same factor is now tried on the whole state with the entry back at 1. It is set back
        // to 1 afterwards so that the next round again tests the entry's scale alone.
        state.timeScale = scale;
        a->timeScale = 1;
        for (int frame = 0; frame < 4; ++frame) state.Update(1.f / 60);
        EXPECT_LE(Take().size(), 4u * 2 * (kMaxPassesPerUpdate + 2));
        state.timeScale = 1;
    }
    int spans = 0, ends = 0;
    // Calls the pass walker directly with the shortest clip length, from 0.5 up to infinity, and
    // counts both callbacks over the three calls.
    for (float now : {1e9f, 3e38f, std::numeric_limits<float>::infinity()})
        ForEachPass(0.5f, now, kMinClipLength, true, false, false, [&](float, float, bool) { ++spans; }, [&] { ++ends; });
    EXPECT_LE(spans, 3 * (kMaxPassesPerUpdate + 2));
    EXPECT_LE(ends, 3 * (kMaxPassesPerUpdate + 2));
}

}  // namespace
}  // namespace engine
