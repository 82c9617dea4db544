// Ground that moves what stands on it: one conveyor belt carrying 200 riders, 50 weighted
// see-saws with two riders each, and 20 timed spawners on warmed pools. Reports each prop's own
// step (per rider of the belt, per see-saw, per spawner frame), the whole engine frame with all
// of them, and the same frame with the same bodies and no props (the plain physics step), with
// the heap allocations per steady frame (targets: under 0.2 µs per rider per step, under 1 µs
// per spawner frame, 0 allocations).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/register_engine.h"
#include "game/core/readiness_gate.h"
#include "game/mechanisms/conveyor_belt.h"
#include "game/mechanisms/object_spawner.h"
#include "game/mechanisms/see_saw.h"
#include "game/pools/pool.h"
#include "game/registration.h"

namespace {

using namespace engine;
using tavlin::ConveyorBelt;
using tavlin::ObjectSpawner;
using tavlin::Pool;
using tavlin::SeeSaw;

constexpr int kRiders = 200;
constexpr int kSeeSaws = 50;
constexpr int kSpawners = 20;
constexpr int kPoolWarm = 8;  // copies made before timing
constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmFrames = 5;
constexpr int kTimedFrames = 300;

struct Ground {
    ConveyorBelt* belt = nullptr;
    std::vector<SeeSaw*> seeSaws;
    std::vector<ObjectSpawner*> spawners;
};

Collider2D* Rider(const char* tag, float x, float y) {
    GameObject* o = GameObject::Create("Rider");
    o->SetTag(tag);
    o->transform()->SetPosition({x, y, 0});
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    return box;
}

// Spawned crates live one frame: each goes back to its pool, as a falling prop would.
void Recycle(const Ground& g) {
    for (ObjectSpawner* s : g.spawners)
        for (const auto& o : s->pool->spawnedObjects)
            if (o && o->activeSelf()) s->pool->Return(o.get());
}

// Every prop's riders are handed over as contacts, so the lists are full from the start; with
// `props` false the same bodies stand alone.
Ground Build(bool props) {
    Engine::Reset();
    tavlin::ReadinessGate::SetGameplayReady(true);
    Ground g;
    std::vector<Collider2D*> beltRiders;
    for (int i = 0; i < kRiders; ++i) beltRiders.push_back(Rider("ClimbableChest", static_cast<float>(i) * 0.6f, 1));
    std::vector<Collider2D*> sawRiders;
    for (int i = 0; i < kSeeSaws; ++i) {
        const float x = static_cast<float>(i) * 10;
        sawRiders.push_back(Rider("Player", x - 1.5f, 20));
        sawRiders.push_back(Rider("Enemy", x + 1, 20));
    }
    if (!props) {
        for (int i = 0; i < 2 * kWarmFrames; ++i) Engine::Frame(kFrame);
        return g;
    }

    GameObject* beltObject = GameObject::Create("Belt");
    g.belt = beltObject->AddComponent<ConveyorBelt>();
    g.belt->tags = {"ClimbableChest"};
    g.belt->goRight = true;
    for (int i = 0; i < kSeeSaws; ++i) {
        GameObject* o = GameObject::Create("SeeSaw");
        o->transform()->SetPosition({static_cast<float>(i) * 10, 20, 0});
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        o->AddComponent<HingeJoint2D>();
        g.seeSaws.push_back(o->AddComponent<SeeSaw>());
    }
    for (int i = 0; i < kSpawners; ++i) {
        GameObject* model = GameObject::Create("Crate");
        model->SetActive(false);
        GameObject* o = GameObject::Create("Spawner");
        o->transform()->SetPosition({static_cast<float>(i) * 10, 40, 0});
        auto* s = o->AddComponent<ObjectSpawner>();
        s->objectToSpawn = model;
        s->timeList = {0.02f, 0.05f};  // a spawn every second or third frame
        s->pool = GameObject::Create("Pool")->AddComponent<Pool>();
        s->pool->MAX = kPoolWarm + 2;
        g.spawners.push_back(s);
    }
    // Warm pools: their copies exist and wait on the free stack before the first spawn.
    for (ObjectSpawner* s : g.spawners) {
        s->pool->pooledPrefab = s->objectToSpawn;
        std::vector<GameObject*> made;
        for (int i = 0; i < kPoolWarm; ++i) made.push_back(s->pool->FetchObject());
        for (GameObject* o : made) s->pool->Return(o);
    }
    for (Collider2D* r : beltRiders) g.belt->OnTriggerStay2D(r);
    for (int i = 0; i < kSeeSaws; ++i) {
        g.seeSaws[static_cast<size_t>(i)]->OnTriggerEnter2D(sawRiders[static_cast<size_t>(2 * i)]);
        g.seeSaws[static_cast<size_t>(i)]->OnTriggerEnter2D(sawRiders[static_cast<size_t>(2 * i + 1)]);
    }
    for (int i = 0; i < 2 * kWarmFrames; ++i) {
        Engine::Frame(kFrame);
        Recycle(g);
    }
    return g;
}

// Read before any counter is set: the counters' own map allocates.
void Allocs(benchmark::State& state, long long allocs) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

void PerItem(benchmark::State& state, const char* name, int items) {
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * items,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                              benchmark::Counter::kIs1000);
}

void BM_BeltStep(benchmark::State& state) {
    Ground g = Build(true);
    const long long before = bench::allocations.load();
    for (auto _ : state) g.belt->FixedUpdate();
    Allocs(state, bench::allocations.load() - before);
    PerItem(state, "us_per_rider", kRiders);
    if (g.belt->standingOn.size() != kRiders) state.SkipWithError("the belt lost a rider");
}
BENCHMARK(BM_BeltStep)->Iterations(kTimedFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_SeeSawStep(benchmark::State& state) {
    Ground g = Build(true);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        for (SeeSaw* s : g.seeSaws) s->FixedUpdate();
    Allocs(state, bench::allocations.load() - before);
    PerItem(state, "us_per_see_saw", kSeeSaws);
    if (g.seeSaws[0]->motor.motorSpeed == 0) state.SkipWithError("the see-saw weighs nothing");
}
BENCHMARK(BM_SeeSawStep)->Iterations(kTimedFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_SpawnerFrame(benchmark::State& state) {
    Ground g = Build(true);
    Engine::Frame(kFrame);  // the step's own clock: spawners read the frame time
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        for (ObjectSpawner* s : g.spawners) s->Update();
        Recycle(g);
    }
    Allocs(state, bench::allocations.load() - before);
    PerItem(state, "us_per_spawner_frame", kSpawners);
    if (g.spawners[0]->pool->spawnedObjects.size() > static_cast<size_t>(kPoolWarm))
        state.SkipWithError("a pool made copies while timed");
}
BENCHMARK(BM_SpawnerFrame)->Iterations(kTimedFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_GroundFrame(benchmark::State& state) {
    Ground g = Build(true);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Engine::Frame(kFrame);
        Recycle(g);
    }
    Allocs(state, bench::allocations.load() - before);
}
BENCHMARK(BM_GroundFrame)->Iterations(kTimedFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_PlainFrame(benchmark::State& state) {
    Build(false);
    const long long before = bench::allocations.load();
    for (auto _ : state) Engine::Frame(kFrame);
    Allocs(state, bench::allocations.load() - before);
}
BENCHMARK(BM_PlainFrame)->Iterations(kTimedFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    engine::RegisterEngineComponents();
    tavlin::RegisterGameComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Engine::Reset();
    return 0;
}
