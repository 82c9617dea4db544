// The game core's per-frame costs: the update manager stepping its clients, and state
// machines stepping states that stay where they are.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

// The counting operator new pairs malloc with free; GCC's inliner cannot see that the pair
// matches and warns at every container in this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "game/core/state_machine.h"
#include "game/tavlin_game.h"
#include "game/core/update_manager.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "game/ui/canvas_switcher.h"

namespace {
using namespace engine;
using namespace tavlin;

// The step does nothing, so the time measured is the manager's own cost of reaching a client.
struct EmptyClient : IManualUpdate {
    void ExecuteStep(float) override {}
};

// Measures the manager filled to its capacity. Time comes from the benchmark loop, while
// allocations are counted afterwards in separate runs of 100, so that neither measurement disturbs
// the other.
void BM_UpdateManagerStep(benchmark::State& state) {
    Engine::Reset();
    const int n = UpdateManager::kCapacity;
    std::vector<EmptyClient> clients(n);
    UpdateManager* manager = UpdateManager::instance();
    // The manager is handed addresses of vector elements, so the vector must not grow or be
    // reordered from here on.
    for (auto& c : clients) manager->Register(&c, true);
    Engine::Frame(Engine::kHeadlessFrame);
    long long passes = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        manager->Step();
        ++passes;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    // Time per client, not per pass: the passes are multiplied by the number of clients.
    state.counters["ns_per_client"] = ns / (static_cast<double>(passes) * n);
    long long before = bench::allocations.load();
    for (int i = 0; i < 100; ++i) manager->Step();
    state.counters["allocs_per_step"] = static_cast<double>(bench::allocations.load() - before) / 100;
    // The second count covers whole engine frames, where the first covered the manager's step
    // alone.
    before = bench::allocations.load();
    for (int i = 0; i < 100; ++i) Engine::Frame(Engine::kHeadlessFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / 100;
    // The reset runs while the clients still exist, as the vector is destroyed only on return.
    Engine::Reset();
}
BENCHMARK(BM_UpdateManagerStep)->Unit(benchmark::kMicrosecond);

struct Walker {
    int frames = 0;
};

// Returning null names no next state, so the machine stays where it is and no transition is
// measured. The counter gives each step a visible effect.
struct Standing : State<Walker> {
    StatePtr<Walker> ExecuteState(Walker& owner) override {
        ++owner.frames;
        return nullptr;
    }
};

// A root as scene 0 has it, booted, so the readiness gate is open.
void MakeReadyRoot() {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<StageLoader>();
    root->AddComponent<TavlinGame>();
    root->AddComponent<InputManager>();
    GameObject* menus = GameObject::Create("Canvases");
    menus->transform()->SetParent(root->transform(), false);
    menus->AddComponent<CanvasSwitcher>();
    // The new components get one frame to start up. The caller then checks that the gate really
    // opened.
    Engine::Frame(Engine::kHeadlessFrame);
}

void BM_StateMachineStep(benchmark::State& state) {
    Engine::Reset();
    RegisterGameComponents();
    MakeReadyRoot();
    if (!TavlinGame::gameplayReady()) state.SkipWithError("the readiness gate did not open");
    const int n = 1000;
    std::vector<Walker> walkers(n);
    std::vector<std::unique_ptr<StateMachine<Walker>>> machines;
    machines.reserve(n);
    // Each machine gets its own walker and its own state object, so a pass touches 1,000 separate
    // sets of data. The walkers vector must keep its size while the machines exist.
    for (auto& w : walkers) machines.push_back(std::make_unique<StateMachine<Walker>>(w, std::make_shared<Standing>()));
    long long steps = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (auto& m : machines) m->Update();
        // Counted once per pass: 5 passes make 5,000 machine updates.
        steps += n;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_machine"] = ns / static_cast<double>(steps);
    // Divided by 100 passes, so the figure is for all 1,000 machines together, unlike the time
    // above.
    long long before = bench::allocations.load();
    for (int i = 0; i < 100; ++i)
        for (auto& m : machines) m->Update();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / 100;
    // Reading a counter that the states raise keeps the compiler from dropping their work as
    // unused.
    benchmark::DoNotOptimize(walkers.front().frames);
    // The machines go first, while their walkers and the engine are still there.
    machines.clear();
    Engine::Reset();
}
BENCHMARK(BM_StateMachineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
