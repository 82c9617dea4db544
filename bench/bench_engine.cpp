// The engine's per-frame costs: empty per-frame calls, routines waiting a frame, scene loading.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <chrono>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_data.h"

namespace {
using namespace engine;

// Times narrow slices of the engine on synthetic loads: the update pass over 10,000 components
// with empty bodies, the resuming of 10,000 endless routines, and the build of a 5,000-object
// scene from generated JSON. The two per-frame benchmarks time one direct engine call or pair of
// calls, then count allocations over whole frames outside the timed loop. Scene loading is read
// beside a bare parse of the same text.
struct Empty : Behaviour {
    void Update() override {}
};

void BM_PerFrameCalls(benchmark::State& state) {
    Engine::Reset();
    const int n = 10000;
    for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Empty>();
    Engine::Frame(Engine::kHeadlessFrame);  // first runs
    Engine::Frame(Engine::kHeadlessFrame);
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Called directly instead of through a whole frame, so the other stages of a frame stay
        // out of the time.
        World::Get().CallUpdate();
        ++frames;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    // One pass of 50 µs, for instance, is 50,000 ns over 10,000 components, or 5 ns per call.
    state.counters["ns_per_call"] = ns / (static_cast<double>(frames) * n);
    // Read after the counter above is stored, so that storing it is not counted. The average is
    // over ten whole frames, so 5 allocations in all show as 0.5.
    long long before = bench::allocations.load();
    for (int i = 0; i < 10; ++i) Engine::Frame(Engine::kHeadlessFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / 10;
    Engine::Reset();
}
BENCHMARK(BM_PerFrameCalls)->Unit(benchmark::kMicrosecond);

// Never finishes, so the number of waiting routines stays constant and the caller can add n per
// pass without counting resumes.
Routine Forever() {
    while (true) co_await WaitForNextFrame{};
}

void BM_RoutinesWaitingAFrame(benchmark::State& state) {
    Engine::Reset();
    const int n = 10000;
    auto* host = GameObject::Create("host")->AddComponent<Empty>();
    for (int i = 0; i < n; ++i) host->StartRoutine(Forever());
    Engine::Frame(Engine::kHeadlessFrame);
    long long resumed = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RoutineScheduler::BeginFrame();
        RoutineScheduler::ResumeFrame();
        resumed += n;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_resume"] = ns / static_cast<double>(resumed);
    long long before = bench::allocations.load();
    for (int i = 0; i < 10; ++i) Engine::Frame(Engine::kHeadlessFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / 10;
    Engine::Reset();
}
BENCHMARK(BM_RoutinesWaitingAFrame)->Unit(benchmark::kMicrosecond);

struct Fielded : Behaviour {
    float speed = 0;
    int count = 0;
    std::string label;
    Ref<Fielded> next;
    // These names must match the keys MakeScene writes under "fields".
    template <class V> void Fields(V& v) {
        v("speed", speed);
        v("count", count);
        v("label", label);
        v("next", next);
    }
};

// Builds a chain of references: object 3 points at component "c2", while object 0 has no "next" at
// all.
std::string MakeScene(int n) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (int i = 0; i < n; ++i) {
        nlohmann::ordered_json fields = {{"speed", 1.5}, {"count", i}, {"label", "object"}};
        // The double braces make a JSON object; a single pair would give a two-string array
        // instead.
        if (i > 0) fields["next"] = {{"$ref", "c" + std::to_string(i - 1)}};
        objects.push_back({{"id", "o" + std::to_string(i)},
                           {"name", "Object" + std::to_string(i)},
                           {"transform", {{"position", {i, 0, 0}}}},
                           {"components", {{{"type", "Fielded"}, {"id", "c" + std::to_string(i)}, {"fields", fields}}}}});
    }
    return nlohmann::ordered_json{{"name", "bench"}, {"objects", objects}}.dump();
}

void BM_ParseOnly(benchmark::State& state) {
    std::string text = MakeScene(5000);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
    // Must precede BuildScene, since the scene text names its components by this string.
    ComponentRegistry::Register<Fielded>("Fielded");
    std::string text = MakeScene(5000);
    for (auto _ : state) {
        // Tearing down the previous pass's 5,000 objects is kept out of the time, but releasing
        // the parsed data at the end of each pass is included.
        state.PauseTiming();
        Engine::Reset();
        state.ResumeTiming();
        auto data = SceneData::Parse(text, "bench.json");
        BuildScene(*data);
    }
    Engine::Reset();
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
