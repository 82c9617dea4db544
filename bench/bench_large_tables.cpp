// Data whose tables are large: a stage object with a timeline director of 1,000 to 100,000 scene
// bindings (the scene built, the director's table filled as it wakes), and a prop animator's
// controller of 1,000 to 100,000 states with a transition into each (the file read). Figures:
// nanoseconds per binding and per state, which should stay flat (within 1.5x) across sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/json.h"
#include "engine/register_engine.h"
#include "engine/scene/scene_data.h"

namespace {
using namespace engine;

// The invariant rate multiplies the items by the iterations and divides by the time, and the
// invert flag turns that into seconds per item. With 1,000 items and 0.5 ms per iteration the
// counter holds 5e-7, printed as 500n.
void LargeTablesPerItem(benchmark::State& state, int items) {
    state.counters["ns_per_item"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DirectorBindings(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Error);
    const int bindings = static_cast<int>(state.range(0));
    // Every key is distinct but all values refer to the one target, so the table grows with the
    // argument while the scene stays at two objects.
    ordered_json list = ordered_json::array();
    for (int i = 0; i < bindings; ++i)
        list.push_back({{"key", "track" + std::to_string(i)}, {"value", {{"$ref", "target"}}}});
    ordered_json scene = {{"name", "bench"},
                          {"objects",
                           {{{"id", "target"}, {"name", "Target"}},
                            {{"name", "Director"},
                             {"components", {{{"type", "PlayableDirector"}, {"fields", {{"sceneBindings", list}}}}}}}}}};
    // Serialised once before the loop, so making the input is never timed.
    const std::string text = DumpJson(scene);
    for (auto _ : state) {
        // Tearing down the scene left by the previous iteration would otherwise be billed to this
        // one.
        state.PauseTiming();
        Engine::Reset();
        RegisterEngineComponents();
        state.ResumeTiming();
        auto data = SceneData::Parse(text, "bench.json");
        if (!data) {
            // SkipWithError does not leave a range-for loop by itself, hence the break.
            state.SkipWithError("scene refused");
            break;
        }
        // Parsing and building are timed together, so the figure covers both.
        BuildScene(*data);
    }
    LargeTablesPerItem(state, bindings);
    // The loop leaves its last scene standing; it is cleared here, outside the timing.
    Engine::Reset();
}
BENCHMARK(BM_DirectorBindings)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AnimatorStates(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Error);
    const int count = static_cast<int>(state.range(0));
    ordered_json states = ordered_json::array(), transitions = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        std::string name = "S" + std::to_string(i);
        states.push_back({{"name", name}, {"clip", {{"name", name}, {"length", 1}, {"loop", true}}}});
        // All transitions leave S0, the first one leading back to S0 itself, so a single state
        // owns as many transitions as there are states.
        transitions.push_back({{"from", "S0"}, {"to", name}, {"conditions", {{{"parameter", "Go"}}}}});
    }
    // The default is the last state listed, S999 for 1,000 states, so a search by name from the
    // front would have to pass all the others.
    ordered_json controller = {{"defaultState", "S" + std::to_string(count - 1)},
                               {"parameters", {{{"name", "Go"}, {"type", "trigger"}}}},
                               {"states", states},
                               {"transitions", transitions}};
    const std::string text = DumpJson(controller);
    for (auto _ : state) {
        // The controller is local to the loop body, so its destruction is timed along with the
        // parse.
        auto c = AnimatorController::Parse(text, "bench.json");
        if (!c) {
            state.SkipWithError("controller refused");
            break;
        }
        benchmark::DoNotOptimize(c);
    }
    LargeTablesPerItem(state, count);
}
BENCHMARK(BM_AnimatorStates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
