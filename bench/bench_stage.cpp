// The engine at stage scale, on synthetic stages of 1k to 40k objects (stage_generator.h):
// load time over the raw JSON parse of the same text (target at most 1.3 at 20k), the steady
// frame per object (target at most 50 ns at 20k and 40k), the first frame and the teardown of a
// stage change (per object within 1.5x from 1k to 40k) and heap allocations per steady frame
// (target 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/alloc_counter.h"
#include "bench/stage_generator.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/world.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_manager.h"
#include "game/registration.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kSettleFrames = 150;  // crates come to rest and sleep

const char* kBuildSettings = R"({
  "scenes": [],
  "tags": ["Untagged", "EditorOnly", "MainCamera"],
  "layers": {"Default": 0, "Col_1": 9, "Col_2": 10, "Col_3": 11, "Col_4": 12},
  "sortingLayers": ["Default", "Col_1", "Col_2", "Col_3", "Col_4"]
})";

const std::string& Stage(int objects) {
    static std::map<int, std::string> texts;
    auto it = texts.find(objects);
    if (it == texts.end()) it = texts.emplace(objects, bench::GenerateStage(objects)).first;
    return it->second;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Load(int objects) {
    Engine::Reset();
    SceneManager::LoadSceneData(SceneData::Parse(Stage(objects), "stage_bench.json"), -1, LoadSceneMode::Single);
}

void BM_Load(benchmark::State& state) {
    const std::string& text = Stage(static_cast<int>(state.range(0)));
    double load = 0, parse = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        state.ResumeTiming();
        auto t0 = Clock::now();
        auto data = SceneData::Parse(text, "stage_bench.json");
        SceneManager::LoadSceneData(data, -1, LoadSceneMode::Single);
        auto t1 = Clock::now();
        state.PauseTiming();
        data.reset();
        auto t2 = Clock::now();
        auto doc = nlohmann::ordered_json::parse(text);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(doc);
        load += Ms(t1 - t0);
        parse += Ms(t3 - t2);
        state.ResumeTiming();
    }
    state.counters["load_ms"] = load / static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parse / static_cast<double>(state.iterations());
    state.counters["load_over_parse"] = parse > 0 ? load / parse : 0;
    Engine::Reset();
}

void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Load(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        Engine::Frame(Engine::kHeadlessFrame);
    }
    Engine::Reset();
}

void BM_SteadyFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Load(objects);
    for (int i = 0; i < kSettleFrames; ++i) Engine::Frame(Engine::kHeadlessFrame);
    long long allocations = bench::allocations.load();
    auto start = Clock::now();
    for (auto _ : state) Engine::Frame(Engine::kHeadlessFrame);
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    // Read before the counters are set: adding one to the map allocates.
    allocations = bench::allocations.load() - allocations;
    double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_object"] = ns / (frames * objects);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    Engine::Reset();
}

// A stage change: every object of the stage destroyed and freed.
void BM_Teardown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Load(static_cast<int>(state.range(0)));
        for (int i = 0; i < 2; ++i) Engine::Frame(Engine::kHeadlessFrame);
        state.ResumeTiming();
        World::Get().DestroyScene(-2);
        World::Get().ProcessDestroys();
    }
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_Load)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Teardown)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogType::Error);
    BuildSettings::LoadFromJson(nlohmann::ordered_json::parse(kBuildSettings), "bench build settings");
    RegisterEngineComponents();
    tavlin::RegisterGameComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
