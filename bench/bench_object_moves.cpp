// 1,000 objects moving at once by the move action (a third each by point, speed curve and eased
// tween), far from their goals so that every frame moves all of them. Figures: nanoseconds per
// move per frame (whole engine frames with the moves, less the same frames without them) and
// heap allocations per steady frame. Sits beside bench_animation's tween runner figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/animation/easing.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "game/actions/ga_move_object.h"
#include "game/core/readiness_gate.h"

namespace {
using namespace engine;
using tavlin::GA_Move_Object;

constexpr int kMoves = 1000;

// Wall time in seconds for a run of whole frames, used for the baseline before the moves start.
double FramesSeconds(int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) Engine::Frame(Engine::kHeadlessFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ObjectMoves1000(benchmark::State& st) {
    Engine::Reset();
    tavlin::ReadinessGate::SetGameplayReady(true);
    std::vector<GA_Move_Object*> moves;
    for (int i = 0; i < kMoves; ++i) {
        GameObject* target = GameObject::Create("moved");
        // Starting points form a grid 50 wide and 20 high: move 999 starts at (49, 19).
        target->transform()->SetPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
        auto* move = GameObject::Create("move")->AddComponent<GA_Move_Object>();
        move->target = target->transform();
        move->nextPosition = {1e6f, 1e6f, 0};
        move->smoothing = 0.5f;
        // The remainder picks the kind of move: 334 plain ones for 0, then 333 by curve and 333 by
        // tween.
        switch (i % 3) {
        case 1:
            move->useCurve = true;
            move->runCurve.AddKey(0, 0.5f);
            // The second key lies as far out in time as the goal does in space, so the benchmark
            // does not run past the end of the curve.
            move->runCurve.AddKey(1e6f, 0.5f);
            break;
        case 2:
            move->useTween = true;
            move->tweenTime = 1e6f;
            // The modulus keeps the value below kEaseTypeCount while varying the easing from one
            // tween to the next.
            move->tweenEasyType = static_cast<int>(static_cast<EaseType>(i % kEaseTypeCount));
            break;
        default:
            break;
        }
        moves.push_back(move);
    }
    GameObject* caller = GameObject::Create("Girl");
    for (int i = 0; i < 3; ++i) Engine::Frame(Engine::kHeadlessFrame);
    constexpr int kBaseFrames = 60;
    // The baseline is taken with all objects already made but no move started, so subtracting it
    // leaves the cost of moving and not that of having the objects.
    double baseSeconds = FramesSeconds(kBaseFrames);
    for (GA_Move_Object* move : moves) move->Action(caller);
    // Ten untimed frames let the moves get under way, keeping whatever starting them allocates out
    // of the count.
    for (int i = 0; i < 10; ++i) Engine::Frame(Engine::kHeadlessFrame);
    long long frames = 0;
    long long before = bench::allocations.load();
    // A clock of its own spans the loop, because the baseline has to be subtracted from the
    // measured time below.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : st) {
        Engine::Frame(Engine::kHeadlessFrame);
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read before the counters are written, since adding entries to their map allocates.
    long long allocs = bench::allocations.load() - before;
    double perFrame = seconds / static_cast<double>(frames);
    double basePerFrame = baseSeconds / kBaseFrames;
    // A frame of 150 µs against a baseline of 50 µs leaves 100 µs, or 100 ns for each of the 1,000
    // moves.
    st.counters["ns_per_move_frame"] = (perFrame - basePerFrame) * 1e9 / kMoves;
    st.counters["us_frame_with_moves"] = perFrame * 1e6;
    st.counters["us_frame_without"] = basePerFrame * 1e6;
    st.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    int running = 0;
    // A move counts once if either of its two members is running. The total is only reported and
    // does not fail the run.
    for (GA_Move_Object* move : moves) running += (move->gotoPoint.running() || move->goToPointCurve.running()) ? 1 : 0;
    st.counters["running"] = running;
    // The gate is static and was opened above, so it is closed again before the scene is cleared.
    tavlin::ReadinessGate::SetGameplayReady(false);
    Engine::Reset();
}
BENCHMARK(BM_ObjectMoves1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
