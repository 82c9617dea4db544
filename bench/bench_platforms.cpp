// Moving platforms: 200 platforms, each carrying two riders, on long trips. Reports the
// platforms' own step per platform (their per-frame updates called back to back) and the whole
// engine frame per platform (the step, the riders moved with their platform, physics), with the
// heap allocations per frame while the trips run (target 0; the step target is under 1 µs per
// platform per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/register_engine.h"
#include "game/core/readiness_gate.h"
#include "game/mechanisms/platform.h"
#include "game/registration.h"

namespace {

using namespace engine;
using tavlin::Platform;

constexpr int kPlatforms = 200;
constexpr float kSpacing = 10;
constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmFrames = 5;
constexpr int kTimedFrames = 300;

GameObject* Rider(float x) {
    GameObject* o = GameObject::Create("Rider");
    o->SetTag("Disguise");
    o->transform()->SetPosition({x, 0.6f, 0});
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    return o;
}

// The platforms, their riders aboard, the trips started: far enough not to end while timed.
std::vector<Platform*> Build() {
    Engine::Reset();
    tavlin::ReadinessGate::SetGameplayReady(true);
    std::vector<Platform*> platforms;
    for (int i = 0; i < kPlatforms; ++i) {
        const float x = static_cast<float>(i) * kSpacing;
        GameObject* o = GameObject::Create("Platform");
        o->transform()->SetPosition({x, 0, 0});
        auto* area = o->AddComponent<BoxCollider2D>();
        area->SetSize({4, 2});
        area->SetIsTrigger(true);
        auto* p = o->AddComponent<Platform>();
        p->useShaking = false;
        p->movingSpeed = 0.5f;
        platforms.push_back(p);
        Rider(x - 1);
        Rider(x + 1);
    }
    for (int i = 0; i < kWarmFrames; ++i) Engine::Frame(kFrame);
    for (int i = 0; i < kPlatforms; ++i) platforms[i]->Move({static_cast<float>(i) * kSpacing, 5000, 0});
    for (int i = 0; i < kWarmFrames; ++i) Engine::Frame(kFrame);
    return platforms;
}

int Riding(const std::vector<Platform*>& platforms) {
    int n = 0;
    for (Platform* p : platforms) n += p->moving ? static_cast<int>(p->objectsInTrigger.size()) : 0;
    return n;
}

void Report(benchmark::State& state, const std::vector<Platform*>& platforms, long long allocs, long long frames) {
    state.counters["us_per_platform"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kPlatforms,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["riders"] = Riding(platforms);
}

void BM_PlatformStep(benchmark::State& state) {
    std::vector<Platform*> platforms = Build();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        for (Platform* p : platforms) p->Update();
    Report(state, platforms, bench::allocations.load() - before, state.iterations());
    if (Riding(platforms) != 2 * kPlatforms) state.SkipWithError("a platform lost a rider or arrived");
}
BENCHMARK(BM_PlatformStep)->Iterations(kTimedFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_PlatformFrame(benchmark::State& state) {
    std::vector<Platform*> platforms = Build();
    const long long before = bench::allocations.load();
    for (auto _ : state) Engine::Frame(kFrame);
    Report(state, platforms, bench::allocations.load() - before, state.iterations());
    if (Riding(platforms) != 2 * kPlatforms) state.SkipWithError("a platform lost a rider or arrived");
}
BENCHMARK(BM_PlatformFrame)->Iterations(kTimedFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    engine::RegisterEngineComponents();
    tavlin::RegisterGameComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scene goes while the engine's statics still stand.
    engine::Engine::Reset();
    return 0;
}
