// Skeletons out of view and endless tile rows.
// - 500 child skeletons, 450 of them far out of the camera's view, each frame as the engine runs
//   it: with the engine's own skip alone (pose work dropped for an unseen mesh, the animation
//   state still advanced) and with the culling component (the unseen skeleton switched off). The
//   same frame with the 450 far figures drawn by a mesh alone, without a skeleton, gives the cost
//   of the hidden skeletons: hidden_ns = frame_ns - frame_ns(no skeletons far away).
//   Target: culled hidden_ns <= 5% of skipped hidden_ns.
// - 10 rows of 100 tiles scrolling at 30 units a second, one physics step each, against moving
//   every tile's transform directly by the same distance. Figures: ns per tile per step, and heap
//   allocations per step once steady (target 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/register_engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/scenery/row_movement.h"
#include "game/camera/scenery/skeleton_culling.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "game/tavlin_game.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kSkeletons = 500;
constexpr int kHidden = 450;
constexpr int kRows = 10;
constexpr int kTilesPerRow = 100;
constexpr float kRowSpeed = 30;

void BuildRoot() {
    Engine::Reset();
    // Event lines (a row wrapping, a skeleton coming into view) are not the steady state measured.
    Log::SetConsoleEnabled(false);
    RegisterEngineComponents();
    RegisterGameComponents();
    Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<StageLoader>();
    root->AddComponent<TavlinGame>();
    root->AddComponent<InputManager>();
    Engine::Frame(Engine::kHeadlessFrame);
}

enum class Far { MeshOnly, Skip, Culled };

// 500 figures: the first 50 walking skeletons in the camera's view, the rest far away.
void BuildSkeletons(Far far) {
    BuildRoot();
    GameObject::Create("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    for (int i = 0; i < kSkeletons; ++i) {
        const bool visible = i < kSkeletons - kHidden;
        GameObject* o = GameObject::Create("Figure");
        o->transform()->SetPosition({visible ? -6.f + 0.24f * i : 1000.f + 3.f * i, 0, 0});
        o->AddComponent<MeshRenderer>()->SetLocalBounds(Bounds({0, 1, 0}, {1, 2, 0}));
        if (!visible && far == Far::MeshOnly) continue;
        o->SetActive(false);
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->skeletonDataAsset = "skeletons/child";
        s->AnimationName = "Walk";
        s->loop = true;
        s->updateWhenInvisible = far == Far::Culled;
        if (far == Far::Culled) o->AddComponent<OutOfCameraSkeletonAnimationDisable>();
        o->SetActive(true);
    }
    for (int i = 0; i < 5; ++i) Engine::Frame(Engine::kHeadlessFrame);
}

template <class Step>
void Measure(benchmark::State& state, double items, Step step) {
    for (int i = 0; i < 10; ++i) step();  // warm
    long long allocsBefore = bench::allocations.load();
    long long steps = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        ++steps;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_item"] = ns / static_cast<double>(steps) / items;
    state.counters["frame_ns"] = ns / static_cast<double>(steps);
    state.counters["allocs_per_step"] =
        static_cast<double>(bench::allocations.load() - allocsBefore) / static_cast<double>(steps);
}

void FrameBench(benchmark::State& state, Far far) {
    BuildSkeletons(far);
    Measure(state, kSkeletons, [] { Engine::Frame(Engine::kHeadlessFrame); });
    Engine::Reset();
}

void BM_FarFiguresWithoutSkeletons(benchmark::State& state) { FrameBench(state, Far::MeshOnly); }
BENCHMARK(BM_FarFiguresWithoutSkeletons);

void BM_SkeletonsHiddenUnderTheSkip(benchmark::State& state) { FrameBench(state, Far::Skip); }
BENCHMARK(BM_SkeletonsHiddenUnderTheSkip);

void BM_SkeletonsHiddenCulled(benchmark::State& state) { FrameBench(state, Far::Culled); }
BENCHMARK(BM_SkeletonsHiddenCulled);

std::vector<RowMovement2*> BuildRows() {
    BuildRoot();
    std::vector<RowMovement2*> rows;
    for (int r = 0; r < kRows; ++r) {
        GameObject* o = GameObject::Create("Row");
        o->SetActive(false);
        auto* row = o->AddComponent<RowMovement2>();
        row->pieceSizeInPixel = 100;
        row->baseSpeed = kRowSpeed;
        row->resMid = 0;
        for (int i = 0; i < kTilesPerRow; ++i) {
            GameObject* t = GameObject::Create("Tile");
            t->transform()->SetPosition({static_cast<float>(i), 1.f + r, 0});
            row->objects.emplace_back(t);
        }
        o->SetActive(true);
        rows.push_back(row);
    }
    for (int i = 0; i < 5; ++i) Engine::Frame(Engine::kHeadlessFrame);
    return rows;
}

void BM_TileRows(benchmark::State& state) {
    std::vector<RowMovement2*> rows = BuildRows();
    Measure(state, kRows * kTilesPerRow, [&] {
        for (RowMovement2* row : rows) row->FixedUpdate();
    });
    Engine::Reset();
}
BENCHMARK(BM_TileRows);

void BM_TileRowsDirect(benchmark::State& state) {
    std::vector<RowMovement2*> rows = BuildRows();
    const float dx = kRowSpeed * Time::fixedDeltaTime();
    Measure(state, kRows * kTilesPerRow, [&] {
        for (RowMovement2* row : rows)
            for (auto& tile : row->currentQueue) tile->transform()->Translate({dx, 0, 0});
    });
    Engine::Reset();
}
BENCHMARK(BM_TileRowsDirect);

}  // namespace

BENCHMARK_MAIN();
