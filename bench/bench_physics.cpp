// The physics layer's cost over Box2D: one 1,000-body scene stepped through the engine
// (Engine::Frame with one physics step: transform sync, step, write-back, contact calls) and
// the same scene through raw Box2D, in one run, and their ratio (target at most 1.15). Also
// counts heap allocations made by queries (target 0) and by steady stepping.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <box2d/box2d.h>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using namespace engine;

constexpr int kBodies = 1000;
constexpr int kColumns = 40;
constexpr float kSpacing = 0.6f;
constexpr float kStep = 0.02f;
constexpr int kWarmSteps = 60;   // falling bodies meet the ground and each other
constexpr int kTimedSteps = 300;

Vector2 Place(int i) { return {(i % kColumns) * kSpacing - kColumns * kSpacing * 0.5f, 1.f + (i / kColumns) * kSpacing}; }
bool IsBox(int i) { return i % 2 == 0; }

void BuildEngineScene() {
    Engine::Reset();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
    for (int i = 0; i < kBodies; ++i) {
        GameObject* o = GameObject::Create("Body");
        Vector2 p = Place(i);
        o->transform()->SetPosition({p.x, p.y, 0});
        o->AddComponent<Rigidbody2D>();  // dynamic, 1 kg
        if (IsBox(i))
            o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        else
            o->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    }
}

// The same scene in Box2D alone, with the engine's defaults: 1 kg bodies, friction 0.4,
// angular damping 0.05.
std::unique_ptr<b2World> BuildRawScene() {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef groundDef;
    groundDef.position.Set(0, -0.5f);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(100, 0.5f);
    world->CreateBody(&groundDef)->CreateFixture(&groundBox, 0);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        Vector2 p = Place(i);
        def.position.Set(p.x, p.y);
        def.angularDamping = 0.05f;
        b2FixtureDef fd;
        fd.friction = 0.4f;
        fd.shape = IsBox(i) ? static_cast<b2Shape*>(&box) : &circle;
        fd.density = IsBox(i) ? 1.f / 0.25f : 1.f / (b2_pi * 0.0625f);
        world->CreateBody(&def)->CreateFixture(&fd);
    }
    return world;
}

void BM_StepThroughEngine(benchmark::State& state) {
    BuildEngineScene();
    for (int i = 0; i < kWarmSteps; ++i) Engine::Frame(kStep);
    long long before = bench::allocations.load();
    for (auto _ : state) Engine::Frame(kStep);
    state.counters["allocs_per_step"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_StepThroughEngine)->Iterations(kTimedSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_StepRawBox2D(benchmark::State& state) {
    auto world = BuildRawScene();
    for (int i = 0; i < kWarmSteps; ++i) world->Step(kStep, 8, 3);
    for (auto _ : state) world->Step(kStep, 8, 3);
    benchmark::DoNotOptimize(world->GetBodyCount());
}
BENCHMARK(BM_StepRawBox2D)->Iterations(kTimedSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// The ratio itself, as a counter of this benchmark: each repetition steps the engine scene and
// the raw scene in turn and divides the two times; the median over the repetitions is the
// figure (target at most 1.15). It shows with --benchmark_report_aggregates_only too.
void BM_EngineOverRawBox2D(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BuildEngineScene();
    auto raw = BuildRawScene();
    for (int i = 0; i < kWarmSteps; ++i) {
        Engine::Frame(kStep);
        raw->Step(kStep, 8, 3);
    }
    Clock::duration engineTime{}, rawTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::Frame(kStep);
        auto t1 = Clock::now();
        raw->Step(kStep, 8, 3);
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        rawTime += t2 - t1;
    }
    benchmark::DoNotOptimize(raw->GetBodyCount());
    state.counters["engine_over_raw"] =
        rawTime.count() > 0 ? static_cast<double>(engineTime.count()) / static_cast<double>(rawTime.count()) : 0;
    Engine::Reset();
}
BENCHMARK(BM_EngineOverRawBox2D)->Iterations(kTimedSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Every query kind against the settled scene, after a step has moved things.
void BM_Queries(benchmark::State& state) {
    BuildEngineScene();
    for (int i = 0; i < kWarmSteps; ++i) Engine::Frame(kStep);
    Collider2D* colliders[20];
    RaycastHit2D hits[60];
    long long queries = 0, allocations = 0;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Frame(kStep);  // bodies moved: the first query syncs
        long long before = bench::allocations.load();
        state.ResumeTiming();
        for (int k = 0; k < 4; ++k) {
            float x = -10.f + 5.f * static_cast<float>(k);
            found += Physics2D::OverlapPoint({x, 0.2f}, colliders);
            found += Physics2D::OverlapCircle({x, 0.5f}, 1.f, colliders);
            found += Physics2D::OverlapBox({x, 0.5f}, {5, 8}, 0, colliders);
            found += Physics2D::OverlapArea({x - 1, 0}, {x + 1, 2}, colliders);
            found += Physics2D::Raycast({x, 20}, {0, -1}) ? 1 : 0;
            found += Physics2D::RaycastAll({x, 20}, {0, -1}, hits, 40);
            found += Physics2D::Linecast({x - 5, 0.3f}, {x + 5, 0.3f}) ? 1 : 0;
            found += Physics2D::LinecastAll({x - 5, 0.3f}, {x + 5, 0.3f}, hits);
            found += Physics2D::GetRayIntersectionAll(Ray({x, 0.25f, -10}, {0, 0, 1}), hits);
            queries += 9;
        }
        state.PauseTiming();
        allocations += bench::allocations.load() - before;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(found);
    state.counters["allocs_per_query"] = static_cast<double>(allocations) / static_cast<double>(queries);
    Engine::Reset();
}
BENCHMARK(BM_Queries)->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogType::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
