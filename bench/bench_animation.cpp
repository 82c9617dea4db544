// Animation runtimes under load: 200 skeletons with four tracks each, updated, applied and
// posed every frame; 10,000 running tweens. Heap allocations are counted by the program's
// own operator new (bench/alloc_counter.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// The counting operator new pairs malloc with free; GCC's inliner cannot see that the pair
// matches and warns at every container in this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/tween.h"

namespace {

using namespace engine;

// Ten bones: a body, two arms of two bones, two legs of two bones, a head; four looping
// animations on different parts, with footstep events.
std::string SkeletonJson() {
    // Every parent is listed before its children, and later tracks refer to these bones by name,
    // so renaming one means changing the animations below as well.
    std::string bones = R"([{"name": "root"}, {"name": "hip", "parent": "root", "y": 0.6},
        {"name": "body", "parent": "hip", "rotation": 90}, {"name": "head", "parent": "body", "x": 0.3},
        {"name": "arm_l", "parent": "body", "x": 0.25, "rotation": 180}, {"name": "hand_l", "parent": "arm_l", "x": 0.2},
        {"name": "arm_r", "parent": "body", "x": 0.25, "rotation": 180}, {"name": "hand_r", "parent": "arm_r", "x": 0.2},
        {"name": "leg_l", "parent": "hip", "rotation": -90}, {"name": "leg_r", "parent": "hip", "rotation": -90}])";
    // Builds one bone's rotate timeline: nine evenly spaced keys over d seconds, held at +amp in
    // the first half and -amp in the second. With amp 25 and d 1 the angle is 0 at 0 s, 25 from
    // 0.125 to 0.375, 0 at 0.5, -25 from 0.625 to 0.875 and 0 at 1. First and last keys match, so
    // the loop closes without a jump.
    auto swing = [](const char* bone, float amp, float d) {
        std::string keys;
        for (int i = 0; i <= 8; ++i) {
            float t = d * static_cast<float>(i) / 8;
            float a = amp * ((i % 4 == 0) ? 0.f : (i % 8 < 4 ? 1.f : -1.f));
            keys += (i ? "," : "") + std::string(R"({"time": )") + std::to_string(t) + R"(, "angle": )" +
                    std::to_string(a) + "}";
        }
        return std::string("\"") + bone + R"(": {"rotate": [)" + keys + "]}";
    };
    // The legs get opposite amplitudes and so swing against each other. The hip is lowest at 0.25
    // and 0.75 s, the same times as the two step events.
    std::string walk = R"("Walk": {"duration": 1, "bones": {)" + swing("leg_l", 25, 1) + "," + swing("leg_r", -25, 1) + "," +
                       R"("hip": {"translate": [{"time": 0, "y": 0}, {"time": 0.25, "y": -0.02}, {"time": 0.5, "y": 0},
                                                {"time": 0.75, "y": -0.02}, {"time": 1, "y": 0}]}}, )" +
                       R"("events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step"}]})";
    // The durations 1, 1.2, 2 and 3 s differ on purpose of load: the four loops wrap together only
    // every 6 s, so their wraps are mostly spread over different frames.
    std::string arms = R"("Arms": {"duration": 1.2, "bones": {)" + swing("arm_l", 20, 1.2f) + "," +
                       swing("arm_r", -20, 1.2f) + "," + swing("hand_l", 10, 1.2f) + "," + swing("hand_r", 10, 1.2f) +
                       "}}";
    std::string breathe = R"("Breathe": {"duration": 2, "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 3},
              {"time": 2, "angle": 0}], "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.02, "y": 1},
              {"time": 2, "x": 1, "y": 1}]}}})";
    std::string look = R"("Look": {"duration": 3, "bones": {)" + swing("head", 8, 3) + "}}";
    return R"({"bones": )" + bones + R"(, "events": {"step": {}}, "animations": {)" + walk + "," + arms + "," +
           breathe + "," + look + "}}";
}

// One animated character: the state holds its own track times and is applied to the skeleton
// beside it, so no two figures share a pose.
struct Figure {
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

// Times whole figure frames with its own clock and allocation count, because the counters need
// totals per frame and per skeleton rather than per benchmark iteration alone.
void BM_Skeletons200x4Tracks(benchmark::State& st) {
    // Parsed once and handed to all 200 figures, before the measurement starts, so JSON parsing is
    // in neither figure.
    auto data = SkeletonData::Parse(SkeletonJson(), "bench");
    if (!data) {
        st.SkipWithError("skeleton did not load");
        return;
    }
    std::vector<Figure> figures(200);
    long events = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        Figure& f = figures[i];
        f.skeleton = std::make_unique<Skeleton>(data);
        f.state = std::make_unique<AnimationState>(data);
        f.state->onEvent += [&events](TrackEntry&, const EventKey&) { ++events; };
        // Staggers the walks by 10 ms per figure, from 0 to 1.99 s. Without it all 200 would reach
        // their step events in the same frame, giving load spikes instead of an even load.
        f.state->SetAnimation(0, "Walk", true)->trackTime = 0.01f * static_cast<float>(i);
        f.state->SetAnimation(1, "Arms", true);
        f.state->SetAnimation(2, "Breathe", true);
        f.state->SetAnimation(3, "Look", true);
    }
    const float dt = 1.f / 60;
    // One frame for every figure. The order matters: time moves on first, the tracks are then
    // applied to the skeleton, and the world transforms come last because they depend on the
    // applied pose.
    auto frame = [&] {
        for (Figure& f : figures) {
            f.state->Update(dt);
            f.state->Apply(*f.skeleton);
            f.skeleton->UpdateWorldTransform();
        }
    };
    // 240 frames of 1/60 s are 4 s, longer than the 3 s of the longest animation.
    for (int i = 0; i < 240; ++i) frame();  // past every first loop: steady state
    long frames = 0;
    // Holds the starting count here and becomes the difference once the loop ends, so what the
    // setup and warm-up allocated is left out.
    long long allocations = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : st) {
        frame();
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations = bench::allocations.load() - allocations;
    benchmark::DoNotOptimize(events);
    st.counters["us_per_skeleton_frame"] = seconds * 1e6 / static_cast<double>(frames * 200);
    st.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_Skeletons200x4Tracks)->Unit(benchmark::kMicrosecond);

// Drives one runner with 5,000 position tweens and 5,000 value tweens, and reports the cost per
// tween per frame.
void BM_Tweens10000(benchmark::State& st) {
    constexpr int kCount = 10000;
    // Both vectors get their full size here and must not grow later: the tween callbacks keep raw
    // pointers to their elements, which a reallocation would leave dangling.
    std::vector<Vector3> points(kCount);
    std::vector<float> values(kCount);
    TweenRunner runner;
    for (int i = 0; i < kCount; ++i) {
        TweenOptions o;
        // Durations run from 1 s to 10.999 s, so the tweens reach their ends in different frames.
        o.duration = 1 + 0.001f * static_cast<float>(i);
        // Cycles through the ease types by index, which relies on the enum values running from 0
        // to kEaseTypeCount - 1 without gaps.
        o.ease = static_cast<EaseType>(i % kEaseTypeCount);
        o.loop = TweenLoop::PingPong;  // keeps them all running
        if (i % 2 == 0) {
            Vector3* p = &points[static_cast<size_t>(i)];
            runner.MoveTo({[p] { return *p; }, [p](Vector3 v) { *p = v; }}, {1, 2, 0}, o);
        } else {
            float* v = &values[static_cast<size_t>(i)];
            runner.ValueTo(0, 1, [v](float x) { *v = x; }, o);
        }
    }
    const float dt = 1.f / 60;
    for (int i = 0; i < 10; ++i) runner.Advance(dt, dt);
    long frames = 0;
    long long allocations = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : st) {
        runner.Advance(dt, dt);
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations = bench::allocations.load() - allocations;
    benchmark::DoNotOptimize(points.data());
    benchmark::DoNotOptimize(values.data());
    st.counters["ns_per_tween_frame"] = seconds * 1e9 / static_cast<double>(frames * kCount);
    st.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Shows whether the load held: a value below 10,000 would mean tweens ended and the time per
    // tween was divided by too many.
    st.counters["running"] = runner.runningCount();
}
BENCHMARK(BM_Tweens10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
