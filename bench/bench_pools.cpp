// Pools and the allocation-free queries: fetching and returning 10,000 pooled objects, and
// 10,000 circle-overlap queries with a tag filter. Each reports nanoseconds per call and the
// heap allocations of a whole pass, which must be 0 in steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "game/core/overlap_non_alloc.h"
#include "game/pools/pool.h"
#include "game/pools/simple_poolable.h"
#include "game/registration.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kObjects = 10000;

void BM_PoolFetchAndReturn(benchmark::State& state) {
    Engine::Reset();
    RegisterGameComponents();
    GameObject* templ = GameObject::Create("Rocket");
    templ->AddComponent<SimplePoolable>();
    GameObject* holder = GameObject::Create("Pool");
    holder->SetActive(false);
    Pool* pool = holder->AddComponent<Pool>();
    pool->MAX = kObjects + 1;
    pool->pooledPrefab = templ;
    pool->spawnOnStart = true;
    holder->SetActive(true);
    std::vector<SimplePoolable*> out(kObjects);
    auto pass = [&] {
        for (int i = 0; i < kObjects; ++i) out[static_cast<size_t>(i)] = pool->Fetch<SimplePoolable>();
        for (SimplePoolable* p : out) p->ReturnToPool();
    };
    pass();  // warm: every list has its final capacity
    long long passes = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pass();
        ++passes;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_fetch_and_return"] = ns / (static_cast<double>(passes) * kObjects);
    long long before = bench::allocations.load();
    pass();
    state.counters["allocs_per_10000"] = static_cast<double>(bench::allocations.load() - before);
    state.counters["free_after"] = pool->current;
    state.counters["objects"] = static_cast<double>(pool->spawnedObjects.size());
    Engine::Reset();
}
BENCHMARK(BM_PoolFetchAndReturn)->Unit(benchmark::kMillisecond);

void BM_OverlapNonAllocQueries(benchmark::State& state) {
    Engine::Reset();
    // A field of 400 boxes, every third one tagged as ground.
    for (int i = 0; i < 400; ++i) {
        GameObject* o = GameObject::Create("Box");
        o->SetTag(i % 3 == 0 ? "Ground" : i % 3 == 1 ? "Block" : "Untagged");
        o->transform()->SetPosition({static_cast<float>(i % 40) * 1.5f, static_cast<float>(i / 40) * 1.5f, 0});
        o->AddComponent<BoxCollider2D>();
    }
    Engine::Frame(Engine::kHeadlessFrame);
    OverlapNonAlloc overlap(25);
    overlap.SetTagCheck({"Ground"}).SetLayerMask(-1);
    long long kept = 0;
    auto pass = [&] {
        for (int i = 0; i < kObjects; ++i) {
            overlap.CirlceOverlap2D({static_cast<float>(i % 60), static_cast<float>(i % 15)}, 2.f);
            while (overlap.GetNext()) kept += overlap.CurrentCollider() != nullptr;
        }
    };
    pass();
    long long passes = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pass();
        ++passes;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_query"] = ns / (static_cast<double>(passes) * kObjects);
    long long before = bench::allocations.load();
    pass();
    state.counters["allocs_per_10000"] = static_cast<double>(bench::allocations.load() - before);
    benchmark::DoNotOptimize(kept);
    Engine::Reset();
}
BENCHMARK(BM_OverlapNonAllocQueries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
