// Gameplay actions: firing a chain of 1,000 actions with no delay, and the update manager
// stepping 1,000 pending delays. Figures: microseconds per chain and per frame, and heap
// allocations per chain and per frame (global operator new is counted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "game/core/update_manager.h"
#include "game/scripting/gameplay_action.h"

namespace {
using namespace engine;
using tavlin::GameplayAction;
using tavlin::UpdateManager;

constexpr int kActions = 1000;

std::vector<GameplayAction*> MakeActions() {
    std::vector<GameplayAction*> actions;
    for (int i = 0; i < kActions; ++i) actions.push_back(GameObject::Create("action")->AddComponent<GameplayAction>());
    return actions;
}

void BM_FireChainOf1000(benchmark::State& state) {
    Engine::Reset();
    std::vector<GameplayAction*> chain = MakeActions();
    for (int i = 1; i < kActions; ++i) chain[i - 1]->nextAction = chain[i];
    GameObject* caller = GameObject::Create("Girl");
    Engine::Frame(Engine::kHeadlessFrame);
    chain[0]->Action(caller);  // warm
    long long chains = 0;
    long long before = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        chain[0]->Action(caller);
        ++chains;
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    long long allocs = bench::allocations.load() - before;
    state.counters["us_per_chain"] = us / static_cast<double>(chains);
    state.counters["allocs_per_chain"] = static_cast<double>(allocs) / static_cast<double>(chains);
    benchmark::DoNotOptimize(chain.back()->timesUsed);
    Engine::Reset();
}
BENCHMARK(BM_FireChainOf1000)->Unit(benchmark::kMicrosecond);

void BM_Step1000PendingDelays(benchmark::State& state) {
    Engine::Reset();
    std::vector<GameplayAction*> actions = MakeActions();
    // One shared next action: the manager has 1100 slots and every enabled action takes one.
    auto* target = GameObject::Create("target")->AddComponent<GameplayAction>();
    GameObject* caller = GameObject::Create("Girl");
    for (int i = 0; i < kActions; ++i) {
        actions[i]->nextAction = target;
        actions[i]->timeUntilNextAction = 1e9f;  // counts for the whole run
        actions[i]->Action(caller);
    }
    Engine::Frame(Engine::kHeadlessFrame);
    UpdateManager* manager = UpdateManager::existing();
    long long frames = 0;
    long long before = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        manager->Step();
        ++frames;
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    long long allocs = bench::allocations.load() - before;
    state.counters["us_per_frame"] = us / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // The same delays inside whole engine frames, for the engine's own share.
    long long frameBefore = bench::allocations.load();
    for (int i = 0; i < 10; ++i) Engine::Frame(Engine::kHeadlessFrame);
    state.counters["allocs_per_engine_frame"] = static_cast<double>(bench::allocations.load() - frameBefore) / 10;
    state.counters["still_pending"] = actions.back()->checkForNext ? 1 : 0;
    Engine::Reset();
}
BENCHMARK(BM_Step1000PendingDelays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
