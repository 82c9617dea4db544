// The balance scale's weighing: two pans with 20 chests staying in their zones (10 a pan), all
// counted. Reports the stay handling per staying collider per physics step (each zone's stay
// event passed on to its pan, called back to back; target under 0.5 µs) and the whole engine
// frame with its physics step, with the heap allocations per steady frame (target 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/readiness_gate.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/platform.h"
#include "game/minigames/balance_scale.h"
#include "game/registration.h"
#include "game/scripting/collider_messenger.h"

namespace {

using namespace engine;
using tavlin::ColliderMessenger;
using tavlin::ScalePlatform;

// The chest layout depends on this count. Ten chests step 0.75 from -3.5 to 3.25 about the pan's
// centre, so their 0.5 wide boxes reach from -3.75 to 3.5, inside the small zone's -4 to 4. An
// eleventh would be centred on the edge at 4.
constexpr int kPerPan = 10;
constexpr float kFrame = 1.f / 30.f;

// The three vectors run in parallel: index p is the same pan in each, so Build must push to all of
// them once per side. The pointers are borrowed from the scene and own nothing.
struct Rig {
    std::vector<ScalePlatform*> pans;
    std::vector<ColliderMessenger*> zones;             // each pan's small zone
    std::vector<std::vector<Collider2D*>> staying;     // the colliders in it
};

// Hangs a trigger box on the pan and returns its messenger for Build to wire up. The parent is set
// before the position, so y is an offset from the pan.
ColliderMessenger* Zone(GameObject* pan, Vector2 size, float y) {
    GameObject* o = GameObject::Create("Zone");
    o->transform()->SetParent(pan->transform());
    o->transform()->SetLocalPosition({0, y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return o->AddComponent<ColliderMessenger>();
}

// Both benchmarks start here, and the reset at the top gives each a fresh scene. Components are
// registered before any of them is added.
Rig Build() {
    Engine::Reset();
    tavlin::RegisterGameComponents();
    tavlin::ReadinessGate::SetGameplayReady(true);
    Rig rig;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -10.f : 10.f;
        GameObject* o = GameObject::Create("Pan");
        o->transform()->SetPosition({x, 0, 0});
        // The pan stays inactive while it is put together, so that both zone messengers are
        // already assigned when it is switched on.
        o->SetActive(false);
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        o->AddComponent<tavlin::Platform>();
        auto* pan = o->AddComponent<ScalePlatform>();
        ColliderMessenger* small = Zone(o, {8, 3}, 1.5f);
        pan->weighAddCollider = small;
        pan->removeCollider = Zone(o, {10, 4}, 1.5f);
        o->SetActive(true);
        rig.pans.push_back(pan);
        rig.zones.push_back(small);
        rig.staying.emplace_back();
        for (int i = 0; i < kPerPan; ++i) {
            GameObject* chest = GameObject::Create("Chest");
            // On the left pan (x = -10) chest 0 lands at -13.5 and chest 9 at -6.75, while the
            // small zone covers -14 to -6.
            chest->transform()->SetPosition({x - 3.5f + 0.75f * static_cast<float>(i), 1, 0});
            chest->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            chest->AddComponent<tavlin::Chest>();
            GameObject* top = GameObject::Create("ChestTop");
            top->SetTag("ClimbableChest");
            top->transform()->SetParent(chest->transform(), false);
            auto* box = top->AddComponent<BoxCollider2D>();
            box->SetSize({0.5f, 0.5f});
            // The tagged box on the child is recorded, not the chest itself, since the benchmark
            // hands this collider to the zone's stay event.
            rig.staying.back().push_back(box);
        }
    }
    // Lets the engine settle the scene first, so that start-up work and the chests' entry stay out
    // of the measurement.
    for (int i = 0; i < 5; ++i) Engine::Frame(kFrame);
    return rig;
}

// Calls the stay handlers directly, with no engine frame inside the loop, so collision detection
// costs nothing here. One iteration is 20 calls, ten for each pan.
void BM_ScaleStayPerCollider(benchmark::State& state) {
    Rig rig = Build();
    for (auto _ : state)
        for (size_t p = 0; p < rig.zones.size(); ++p)
            for (Collider2D* c : rig.staying[p]) rig.zones[p]->OnTriggerStay2D(c);
    // The inverted rate divides the measured time by the number of calls: 1,000 iterations count
    // as 20,000.
    state.counters["us_per_collider"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 2 * kPerPan, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    // A check on the run: the figures describe a full weighing only if this shows all 20 chests.
    state.counters["counted"] = static_cast<double>(rig.pans[0]->weightedObjects.size() + rig.pans[1]->weightedObjects.size());
    state.counters["load"] = rig.pans[0]->load + rig.pans[1]->load;
}
BENCHMARK(BM_ScaleStayPerCollider);

void BM_ScaleFrame(benchmark::State& state) {
    Rig rig = Build();
    long long frames = 0;
    // Read after Build, so that the allocations of setting up the scene are left out.
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Engine::Frame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
    // Here the whole frame is shared out among the 20 chests, so the figure also holds engine work
    // that has nothing to do with weighing.
    state.counters["us_per_collider"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 2 * kPerPan, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    state.counters["counted"] = static_cast<double>(rig.pans[0]->weightedObjects.size() + rig.pans[1]->weightedObjects.size());
}
BENCHMARK(BM_ScaleFrame);

}  // namespace

BENCHMARK_MAIN();
