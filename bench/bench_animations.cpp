// The animation layer under load: 50 walkers on the child skeleton, each with its layer
// playing a looping walk on the lead track and an aim over it, stepped by the update manager
// behind the readiness gate, with their footstep events reaching the sound handling.
// Reports microseconds per layer per frame (whole engine frames, divided by the walkers) and
// heap allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/core/application.h"
#include "engine/engine.h"
#include "engine/register_engine.h"
#include "engine/scene/scene_data.h"
#include "game/characters/animations.h"
#include "game/tavlin_game.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"

namespace {

using namespace engine;
using namespace tavlin;

std::string DataFolder() {
    if (const char* env = std::getenv("TAVLIN_DATA")) return env;
    return std::string(TAVLIN_SOURCE_DIR) + "/data";
}

void BM_AnimationLayers50(benchmark::State& st) {
    constexpr int kWalkers = 50;
    Engine::Reset();
    RegisterEngineComponents();
    RegisterGameComponents();
    Application::SetDataPath(DataFolder());
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<StageLoader>();
    root->AddComponent<TavlinGame>();
    std::string objects;
    for (int i = 0; i < kWalkers; ++i) {
        std::string id = "w" + std::to_string(i);
        objects += (i ? "," : "") + std::string(R"({"id": ")") + id + R"(", "name": "Walker)" + std::to_string(i) +
                   R"(", "transform": {"position": [)" + std::to_string(i * 2) + R"(, 0, 0]}, "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child", "AnimationName": "Idle", "loop": true}},
            {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/walker_table"}},
            {"type": "Animations"}]})";
    }
    auto data = SceneData::Parse(R"({"name": "bench", "objects": [)" + objects + "]}", "bench.json");
    std::vector<GameObject*> walkers = data ? BuildScene(*data) : std::vector<GameObject*>{};
    Engine::Frame(Engine::kHeadlessFrame);
    if (walkers.size() != kWalkers || !TavlinGame::gameplayReady()) {
        st.SkipWithError("the walkers or the root did not come up");
        Engine::Reset();
        return;
    }
    for (size_t i = 0; i < walkers.size(); ++i) {
        Animations* a = walkers[i]->GetComponent<Animations>();
        if (!a->container) {
            st.SkipWithError("a walker found no animations container (is the data folder there?)");
            Engine::Reset();
            return;
        }
        auto walk = std::make_shared<AnimationParams>(a->container->FindByName("Walk"));
        walk->loop = true;
        walk->transitive = false;
        auto aim = std::make_shared<AnimationParams>(a->container->FindByName("Aim"));
        aim->loop = true;
        std::vector<AnimationRequest> mix{aim};
        a->SetAnimationParallel(walk, mix);
        a->leadEntry()->trackTime = 0.02f * static_cast<float>(i);
    }
    for (int i = 0; i < 120; ++i) Engine::Frame(Engine::kHeadlessFrame);  // past the first loops
    long frames = 0;
    long long allocations = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : st) {
        Engine::Frame(Engine::kHeadlessFrame);
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations = bench::allocations.load() - allocations;
    st.counters["us_per_layer_frame"] = seconds * 1e6 / static_cast<double>(frames * kWalkers);
    st.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    Engine::Reset();
}
BENCHMARK(BM_AnimationLayers50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
