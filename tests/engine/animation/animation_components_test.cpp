/*
 * Runs skeletons, animators, directors and tweens as components of a live engine, the way a scene
 * would use them. SetUp registers the types and writes small assets into a temporary folder, Load
 * builds a one-object scene from JSON, and Step then runs whole frames of a thirtieth of a second.
 * The tests read back track times, recorded calls and log entries. Most of what they check is
 * which clock a component follows and what stops it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/animation/register_animation.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/tweens.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/scene/message_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

// Takes the door's clip events.
struct DoorProbe : Behaviour {
    std::vector<std::string> calls;
    void Tick() { calls.push_back("Tick"); }
    // The cast keeps the recorded text short: 3.0 becomes "SpawnDownPipe 3", where std::to_string
    // on the float would give "3.000000".
    void SpawnDownPipe(float len) { calls.push_back("SpawnDownPipe " + std::to_string(static_cast<int>(len))); }
};

// Counts its clip's calls.
struct Counter : TimelineClipBehaviour {
    // Static because the test registers only the type and never holds an instance. The values
    // outlive a test, so SetUp has to reset them.
    static inline int plays = 0;
    static inline int frames = 0;
    static inline Object* resolved = nullptr;
    // The reference is looked up when the graph starts and not again, so a binding set later shows
    // up only after the next start.
    void OnGraphStart(const TimelineClipContext& c) override { resolved = c.ResolveField("target"); }
    void OnBehaviourPlay(const TimelineClipContext&) override { ++plays; }
    void ProcessFrame(const TimelineClipContext&, double) override { ++frames; }
};

class AnimationComponentsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimationComponents();
        // A looping one-second clip with three events. The function of the last one is never
        // registered as a message, which gives the tests an event without a receiver.
        Write("animators/door.json", R"({"states": [{"name": "Idle", "clip": {"length": 1, "loop": true,
            "events": [{"time": 0, "function": "Tick"}, {"time": 0.5, "function": "SpawnDownPipe", "float": 3},
                       {"time": 0.75, "function": "NobodyListens"}]}}]})");
        // The clip runs from 0.5 to 1.5 s, which is also where the timeline ends. "exposed" links
        // the behaviour's field "target" to the director's reference name "girl".
        Write("timelines/intro.json", R"({"tracks": [{"clips": [
            {"name": "c", "start": 0.5, "duration": 1, "type": "Counter", "exposed": {"target": "girl"}}]}]})");
        std::filesystem::create_directories(folder / "skeletons");
        std::filesystem::copy_file(std::string(TAVLIN_SOURCE_DIR) + "/data/skeletons/child.json",
                                   folder / "skeletons/child.json");
        // Scenes name their assets relative to this path, so it must be set before a test calls
        // Load.
        Application::SetDataPath(folder.path());
        MessageRegistry::Register<DoorProbe>("Tick", &DoorProbe::Tick);
        MessageRegistry::Register<DoorProbe, float>("SpawnDownPipe", &DoorProbe::SpawnDownPipe);
        TimelineClipRegistry::Global().Register<Counter>("Counter");
        Counter::plays = Counter::frames = 0;
        Counter::resolved = nullptr;
    }
    // An ofstream does not create folders, so the parent comes first. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before anything loads it.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
        std::ofstream(folder / name) << text;
    }
    // The text is pasted into the component list, so several components need commas between them.
    // Returns null when the scene yields no root object, which is why callers assert on the
    // result.
    GameObject* Load(const std::string& components) {
        auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": "1", "name": "Thing", "components": [)" +
                                   components + "]}]}");
        return roots.empty() ? nullptr : roots[0];
    }
    testing_support::TempFolder folder;
};

TEST_F(AnimationComponentsTest, SkeletonsAdvanceInTheAnimationPhaseUnlessManualOrDisabled) {
    GameObject* go = Load(R"({"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child",
        "AnimationName": "Walk", "loop": true, "initialFlipX": true}})");
    ASSERT_NE(go, nullptr);
    auto* sa = go->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(sa && sa->valid());
    EXPECT_EQ(sa->skeleton()->ScaleX, -1.f);
    std::vector<std::string> steps;
    sa->state()->onEvent += [&](TrackEntry&, const EventKey& e) { steps.push_back(e.stringValue); };
    Step(30);  // one second of Walk
    EXPECT_EQ(steps, (std::vector<std::string>{"left", "right"}));
    EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime, 1.f, 1e-4f);
    // Disabled for ten frames, the track must stay at 1 s. The same is then checked for
    // manualUpdate with the component enabled again.
    sa->SetEnabled(false);
    Step(10);
    EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime, 1.f, 1e-4f);
    sa->SetEnabled(true);
    sa->manualUpdate = true;
    Step(10);
    EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime, 1.f, 1e-4f);
    sa->timeScale = 2;
    // A direct call still advances in manual mode and applies the component's own scale: 0.25 s
    // times 2 adds 0.5 to the 1 s already played.
    sa->Update(0.25f);
    EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime, 1.5f, 1e-4f);
    Time::SetTimeScale(0);
    sa->manualUpdate = false;
    Step(5);
    EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime, 1.5f, 1e-4f);
}

TEST_F(AnimationComponentsTest, AMissingSkeletonFileLeavesNoStateAndPlayGoesOn) {
    // The capture has to exist before Load, because the error is logged while the scene loads.
    LogCapture capture;
    GameObject* go = Load(R"({"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/ghost"}})");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->GetComponent<SkeletonAnimation>()->valid());
    EXPECT_TRUE(capture.Contains(LogType::Error, "ghost"));
    Step(3);
}

TEST_F(AnimationComponentsTest, AnimatorClipEventsReachTheObjectsComponents) {
    GameObject* go = Load(R"({"type": "Animator", "fields": {"controller": "animators/door", "speed": 1}})");
    ASSERT_NE(go, nullptr);
    // Added after the animator but before the first frame, so the event at time 0 still finds it.
    auto* probe = go->AddComponent<DoorProbe>();
    auto* animator = go->GetComponent<Animator>();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().shortNameHash, Animator::StringToHash("Idle"));
    LogCapture capture;
    Step(60);  // two passes
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Tick", "SpawnDownPipe 3", "Tick", "SpawnDownPipe 3"}));
    // The event is passed twice in two loops, yet the missing receiver is reported a single time.
    EXPECT_EQ(capture.Count(LogType::Warning), 1);  // NobodyListens, once
    EXPECT_TRUE(capture.Contains(LogType::Warning, "NobodyListens"));
}

TEST_F(AnimationComponentsTest, DirectorsPlayOnScaledTimeAndResolveThroughTheirBindings) {
    GameObject* go = Load(R"({"type": "PlayableDirector", "fields": {"playableAsset": "timelines/intro",
        "playOnAwake": true, "extrapolationMode": 2}})");
    ASSERT_NE(go, nullptr);
    auto* director = go->GetComponent<PlayableDirector>();
    EXPECT_TRUE(director->isPlaying());
    // playOnAwake has started the graph during Load, when "girl" had no binding yet.
    EXPECT_EQ(Counter::resolved, nullptr);  // bound after the graph started
    director->Stop();
    GameObject* girl = GameObject::Create("Girl");
    director->SetReferenceValue("girl", girl);
    // A fresh start is needed, since OnGraphStart is where the behaviour resolves its target.
    director->Play();
    EXPECT_EQ(Counter::resolved, girl);
    Step(30);
    // After 1 s the playhead is inside the clip that began at 0.5 s, so it has been entered once.
    EXPECT_EQ(Counter::plays, 1);
    Time::SetTimeScale(0);
    Step(30);
    // Thirty frames at time scale 0 leave the director at the 1 s it had reached.
    EXPECT_NEAR(director->time(), 1.0, 1e-4);
    Time::SetTimeScale(1);
    Step(30);  // past the end: wrap None stops
    EXPECT_FALSE(director->isPlaying());
    DestroyNow(girl);
    // A destroyed object reads back as null, not as a stale pointer.
    EXPECT_EQ(director->GetReferenceValue("girl"), nullptr);
}

TEST_F(AnimationComponentsTest, TweensOnATransformDropSilentlyWithTheirObject) {
    GameObject* cart = GameObject::Create("Cart");
    bool done = false;
    TweenOptions o;
    o.duration = 1;
    o.ease = EaseType::linear;
    o.onComplete = [&] { done = true; };
    tweens::MoveBy(cart->transform(), {3, 0, 0}, o);
    Step(15);
    // Fifteen frames are half of the one-second tween, and linear easing gives half of the 3
    // units.
    EXPECT_NEAR(cart->transform()->position().x, 1.5f, 1e-3f);
    Destroy(cart);
    Step(30);
    // A tween whose object is gone is dropped without calling onComplete. The next part relies on
    // this too, because it reuses the same flag.
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens::Runner().runningCount(), 0);

    GameObject* arrow = GameObject::Create("Arrow");
    // The copy keeps the duration, the easing and the onComplete that sets done.
    TweenOptions real = o;
    real.unscaledTime = true;
    real.name = "arrowMove";
    tweens::MoveTo(arrow->transform(), {0, 2, 0}, real);
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_TRUE(done);  // real time runs at time scale 0
    EXPECT_NEAR(arrow->transform()->position().y, 2.f, 1e-3f);
}

// Records what a skeleton tells its stepper.
struct StepperProbe : SkeletonStepper {
    std::vector<std::string> heard;
    void OnSkeletonEnabled(SkeletonAnimation&) override { heard.push_back("enabled"); }
    void OnSkeletonDisabled(SkeletonAnimation&) override { heard.push_back("disabled"); }
    void OnSkeletonDestroyed(SkeletonAnimation&) override { heard.push_back("destroyed"); }
};

TEST_F(AnimationComponentsTest, AStepperTakesTheSkeletonOutOfTheAnimationPhase) {
    GameObject* go = Load(R"({"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child",
        "AnimationName": "Walk", "loop": true}})");
    ASSERT_NE(go, nullptr);
    auto* sa = go->GetComponent<SkeletonAnimation>();
    StepperProbe probe;
    // The skeleton is given the address of a local, so it must be destroyed or detached before the
    // test body ends.
    sa->SetStepper(&probe);  // already enabled: told at once
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"enabled"}));
    Step(10);
    EXPECT_EQ(sa->state()->GetCurrent(0)->trackTime, 0.f);  // the phase leaves it alone
    sa->timeScale = 2;
    // The stepper's call still goes through timeScale: 0.25 s times 2 gives 0.5.
    sa->Step(0.25f);
    EXPECT_FLOAT_EQ(sa->state()->GetCurrent(0)->trackTime, 0.5f);
    sa->manualUpdate = true;  // the owner steps it by hand: the stepper's step does nothing
    sa->Step(0.25f);
    EXPECT_FLOAT_EQ(sa->state()->GetCurrent(0)->trackTime, 0.5f);
    sa->manualUpdate = false;
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    Step();
    // Switching the object off and on adds one "disabled" and one "enabled". Destroying it while
    // active reports "disabled" before "destroyed".
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"enabled", "disabled", "enabled", "disabled", "destroyed"}));

    // Given back, a skeleton advances in the phase again.
    GameObject* other = Load(R"({"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child",
        "AnimationName": "Walk", "loop": true}})");
    auto* back = other->GetComponent<SkeletonAnimation>();
    back->SetStepper(&probe);
    // Also drops the pointer to probe, which dies with the test body while this skeleton lives on
    // until the fixture is torn down.
    back->SetStepper(nullptr);
    Step(3);
    EXPECT_GT(back->state()->GetCurrent(0)->trackTime, 0.f);
}

}  // namespace
}  // namespace engine
