// Pools and the allocation-free queries: fetching and returning 10,000 pooled objects, and
// 10,000 circle-overlap queries with a tag filter; the slingshot's aiming frame (30 dots among
// 200 colliders) and 100 pooled stones flying. Each reports its time per call and the heap
// allocations of a whole pass, which must be 0 in steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/register_engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/overlap_non_alloc.h"
#include "game/core/readiness_gate.h"
#include "game/mechanisms/sling_shot.h"
#include "game/mechanisms/stone_beheviour.h"
#include "game/pools/pool.h"
#include "game/pools/simple_poolable.h"
#include "game/registration.h"

namespace {
using namespace engine;
using namespace tavlin;

// Measures hot paths of the pool, the overlap helper, the slingshot and the stones, each in a
// scene built for it alone. A benchmark resets the engine, creates its objects, wraps the work in
// a lambda and hands that to Measure or MeasureFrames. Both helpers run the lambda once untimed,
// time it in the benchmark loop, then count allocations over further untimed runs. Counters taken
// from the scene are read before the closing Engine::Reset(), because they look into its objects.
constexpr int kObjects = 10000;

// Times passes of kObjects calls and counts the allocations of one more pass.
template <class Pass>
void Measure(benchmark::State& state, Pass&& pass, const char* perCall) {
    pass();  // warm: every list has its final capacity
    long long passes = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pass();
        ++passes;
    }
    // The clock brackets the whole loop because the counter needs time per call, not per pass: 20
    // passes in 40 ms give 40,000,000 / (20 * 10,000) = 200 ns.
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters[perCall] = ns / (static_cast<double>(passes) * kObjects);
    // Counted outside the timed loop and left undivided, so a single allocation anywhere in the
    // 10,000 calls shows as 1 and is not lost in an average.
    long long before = bench::allocations.load();
    pass();
    state.counters["allocs_per_10000"] = static_cast<double>(bench::allocations.load() - before);
}

void BM_PoolFetchAndReturn(benchmark::State& state) {
    Engine::Reset();
    RegisterGameComponents();
    GameObject* templ = GameObject::Create("Rocket");
    templ->AddComponent<SimplePoolable>();
    GameObject* holder = GameObject::Create("Pool");
    // The holder stays inactive until the pool's fields are filled, so activating it below finds
    // the template and the limit in place.
    holder->SetActive(false);
    Pool* pool = holder->AddComponent<Pool>();
    // One more than a pass holds at once, so the limit lies above the 10,000 objects that are out
    // together.
    pool->MAX = kObjects + 1;
    pool->pooledPrefab = templ;
    pool->spawnOnStart = true;
    holder->SetActive(true);
    // Sized before the pass, which then only overwrites slots; growing the list inside it would
    // add to the allocation count.
    std::vector<SimplePoolable*> out(kObjects);
    auto pass = [&] {
        // Everything is fetched before anything is returned. Returning each object at once would
        // let the pool get by with very few and never drain it.
        for (int i = 0; i < kObjects; ++i) out[static_cast<size_t>(i)] = pool->Fetch<SimplePoolable>();
        for (SimplePoolable* p : out) p->ReturnToPool();
    };
    Measure(state, pass, "ns_per_fetch_and_return");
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
        // Lays out 40 columns by 10 rows, 1.5 apart: box 85 is in column 5, row 2, at (7.5, 3).
        // The field spans 0 to 58.5 across and 0 to 13.5 up.
        o->transform()->SetPosition({static_cast<float>(i % 40) * 1.5f, static_cast<float>(i / 40) * 1.5f, 0});
        o->AddComponent<BoxCollider2D>();
    }
    Engine::Frame(Engine::kHeadlessFrame);
    OverlapNonAlloc overlap(25);
    // A mask of -1 has every bit set, so no layer is excluded and the tag alone does the
    // filtering.
    overlap.SetTagCheck({"Ground"}).SetLayerMask(-1);
    long long kept = 0;
    auto pass = [&] {
        for (int i = 0; i < kObjects; ++i) {
            // The centres sweep the field and repeat every 60 queries, as 15 divides 60: query 77
            // is at (17, 2), the same as query 17.
            overlap.CirlceOverlap2D({static_cast<float>(i % 60), static_cast<float>(i % 15)}, 2.f);
            while (overlap.GetNext()) kept += overlap.CurrentCollider() != nullptr;
        }
    };
    Measure(state, pass, "ns_per_query");
    // Using the sum keeps the compiler from dropping the loop that reads the results.
    benchmark::DoNotOptimize(kept);
    Engine::Reset();
}
BENCHMARK(BM_OverlapNonAllocQueries)->Unit(benchmark::kMillisecond);

// Times frames of `frame`, reported as `perFrame` units (per `divisor` calls) of the given
// duration ratio, and counts the allocations of 100 more frames.
template <class Frame, class Ratio>
void MeasureFrames(benchmark::State& state, Frame&& frame, const char* perFrame, double divisor, Ratio) {
    frame();
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // The unnamed last parameter only carries a type: std::micro{} makes this microseconds,
    // std::nano{} nanoseconds.
    double t = std::chrono::duration<double, Ratio>(std::chrono::steady_clock::now() - start).count();
    // With a divisor of 100 stones, 2,000 frames in 6 ms give 6,000,000 / (2,000 * 100) = 30 ns
    // per stone.
    state.counters[perFrame] = t / (static_cast<double>(frames) * divisor);
    long long before = bench::allocations.load();
    for (int i = 0; i < 100; ++i) frame();
    state.counters["allocs_per_100_frames"] = static_cast<double>(bench::allocations.load() - before);
}

// One aiming frame: 30 dots laid along the curve, each tested against the ground around it.
void BM_SlingAimingFrame(benchmark::State& state) {
    Engine::Reset();
    RegisterEngineComponents();
    RegisterGameComponents();
    for (int i = 0; i < 200; ++i) {
        GameObject* o = GameObject::Create("Box");
        o->SetTag(i % 2 == 0 ? "Ground" : "Block");
        o->transform()->SetPosition({static_cast<float>(i % 20) * 1.2f, 8.f + static_cast<float>(i / 20) * 1.2f, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    }
    GameObject* dot = GameObject::Create("Dot");
    dot->AddComponent<SpriteRenderer>();
    dot->SetActive(false);
    SlingShot* sling = GameObject::Create("Girl")->AddComponent<SlingShot>();
    sling->trajectoryPointTemplate = dot;
    Engine::Frame(Engine::kHeadlessFrame);
    // Set after the frame, so nothing that runs in that frame can overwrite it.
    sling->caster.SetLayerMask(-1);
    const Vector3 p0{0, 1, 0};
    // By the plain formula for a throw, this one peaks at 1 + 81 / 19.62, about 5.1, below the
    // lowest row of boxes at 8.
    const Vector3 v{6, 9, 0};
    const Vector2 g{0, -9.81f};
    auto frame = [&] { sling->UpdateTrajectory(p0, v, g, Engine::kHeadlessFrame); };
    MeasureFrames(state, frame, "us_per_aiming_frame", 1, std::micro{});
    state.counters["dots"] = static_cast<double>(sling->trajectoryPoints.size());
    Engine::Reset();
}
BENCHMARK(BM_SlingAimingFrame)->Unit(benchmark::kMicrosecond);

// 100 pooled stones in flight: each stone's own step (alert query, flight angle, limits).
void BM_PooledStonesFlying(benchmark::State& state) {
    constexpr int kStones = 100;
    Engine::Reset();
    RegisterGameComponents();
    for (int i = 0; i < 200; ++i) {
        GameObject* o = GameObject::Create("Box");
        o->transform()->SetPosition({static_cast<float>(i % 20) * 3.f, -2.f - static_cast<float>(i / 20), 0});
        o->AddComponent<BoxCollider2D>();
    }
    std::vector<PooledStoneBehaviour*> stones;
    for (int i = 0; i < kStones; ++i) {
        GameObject* o = GameObject::Create("Stone");
        o->transform()->SetPosition({static_cast<float>(i % 10) * 6.f, 5.f + static_cast<float>(i / 10), 0});
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        auto* stone = o->AddComponent<PooledStoneBehaviour>();
        // A limit this large keeps the time without a bounce from running out during the
        // measurement.
        stone->maxTimeWithoutBounce = 1e9f;
        stone->SetVelocity({3, 2, 0});
        stones.push_back(stone);
    }
    Engine::Frame(Engine::kHeadlessFrame);
    // The gate is static state, so its value is kept here and put back after the run for whatever
    // comes next.
    const bool ready = ReadinessGate::gameplayReady();
    ReadinessGate::SetGameplayReady(true);
    auto frame = [&] {
        // Only the stones' Update is called, with no engine frame in between, so the physics step
        // is not part of the figure.
        for (PooledStoneBehaviour* s : stones) s->Update();
    };
    MeasureFrames(state, frame, "ns_per_stone_frame", kStones, std::nano{});
    ReadinessGate::SetGameplayReady(ready);
    Engine::Reset();
}
BENCHMARK(BM_PooledStonesFlying)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
