// The trigger bus: 500 to 8,000 trigger zones in a row and 200 or 3,200 listeners on one bus
// while both children walk through the first 500 zones (so the work near them is the same at
// every row length, and a zone nothing moves near should cost nothing). Figures: microseconds
// per engine frame (physics, contacts, publishing, listeners and their actions included) and
// heap allocations per frame in the steady state; and one event raised to the 200 listeners.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/characters/character_controler.h"
#include "game/tavlin_game.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/scripting/gameplay_action.h"
#include "game/scripting/trigger_event_listener.h"
#include "game/scripting/trigger_events_dispatcher.h"
#include "game/scripting/trigger_messenger.h"
#include "game/stage/stage_loader.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kZones = 500;      // the event benchmark's row
constexpr int kWalked = 500;     // zones the children walk through
constexpr int kListeners = 200;
constexpr float kSpacing = 1.f;  // one zone per metre, 0.8 m wide
constexpr float kStep = 0.1f;    // metres a child walks per frame

struct Stage {
    int zones = kZones;
    std::vector<CharacterControler*> children;
    std::vector<GameplayAction*> actions;
};

CharacterControler* MakeChild(const char* name, CharacterType type, float x) {
    GameObject* o = GameObject::Create(name);
    o->SetActive(false);
    o->SetTag("Player");
    o->transform()->SetPosition({x, 0, 0});
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1.2f});
    auto* c = o->AddComponent<CharacterControler>();
    c->myType = type;
    o->SetActive(true);
    return c;
}

Stage Build(int zones = kZones, int listeners = kListeners) {
    Engine::Reset();
    RegisterGameComponents();
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<StageLoader>();
    root->AddComponent<TavlinGame>();
    root->AddComponent<InputManager>();
    GameObject::Create("Dispatcher")->AddComponent<TriggerEventsDispatcher>();
    Stage stage;
    stage.zones = zones;
    for (int i = 0; i < zones; ++i) {
        GameObject* z = GameObject::Create("Zone");
        z->transform()->SetPosition({i * kSpacing, 0, 0});
        z->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.f});
        z->AddComponent<TriggerMessenger>()->triggerName = "zone" + std::to_string(i);
    }
    // Listeners answer zones spread along the walked part; each reacts to enter, stay and exit.
    const int walked = std::min(zones, kWalked);
    for (int i = 0; i < listeners; ++i) {
        GameObject* l = GameObject::Create("Listener");
        auto* listener = l->AddComponent<TriggerEventListener>();
        listener->triggerName = "zone" + std::to_string(i * walked / listeners);
        auto* action = l->AddComponent<GameplayAction>();
        stage.actions.push_back(action);
        listener->onTriggerEnter.emplace_back(action);
        listener->onTriggerStay.emplace_back(action);
        listener->onTriggerExit.emplace_back(action);
    }
    stage.children.push_back(MakeChild("Boy", CharacterType::boy, 0));
    stage.children.push_back(MakeChild("Girl", CharacterType::girl, 0.6f));
    for (int i = 0; i < 3; ++i) Engine::Frame(Engine::kHeadlessFrame);
    return stage;
}

// Both children walk right, wrapping round at the end of the walked part.
void Walk(Stage& stage) {
    const float end = static_cast<float>(std::min(stage.zones, kWalked)) * kSpacing;
    for (CharacterControler* c : stage.children) {
        Vector3 p = c->transform()->position();
        p.x += kStep;
        if (p.x > end) p.x = 0;
        c->transform()->SetPosition(p);
    }
}

// Arguments: zones, listeners.
void BM_ChildrenWalkThroughZones(benchmark::State& state) {
    Stage stage = Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Warm: one pass along the walk, so every zone, contact and listener on it has run once.
    for (int i = 0; i < static_cast<int>(std::min(stage.zones, kWalked) * kSpacing / kStep) + 10; ++i) {
        Walk(stage);
        Engine::Frame(Engine::kHeadlessFrame);
    }
    auto firedSoFar = [&stage] {
        double fired = 0;
        for (GameplayAction* a : stage.actions) fired += a->timesUsed;
        return fired;
    };
    long long frames = 0;
    double firedBefore = firedSoFar();
    long long allocsBefore = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Walk(stage);
        Engine::Frame(Engine::kHeadlessFrame);
        ++frames;
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    long long allocs = bench::allocations.load() - allocsBefore;
    state.counters["us_per_frame"] = us / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["listener_actions_per_frame"] = (firedSoFar() - firedBefore) / static_cast<double>(frames);
    Engine::Reset();
}
BENCHMARK(BM_ChildrenWalkThroughZones)
    ->Args({500, 200})
    ->Args({2000, 200})
    ->Args({8000, 200})
    ->Args({500, 3200})
    ->Args({8000, 3200})
    ->Unit(benchmark::kMicrosecond);

void BM_OneEventTo200Listeners(benchmark::State& state) {
    Stage stage = Build();
    TriggerEventsDispatcher* d = TriggerEventsDispatcher::instance();
    const std::string name = "zone250";
    GameObject* g = stage.children.front()->gameObject();
    long long events = 0;
    long long allocsBefore = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        d->CallTriggerEvent(name, TriggerEventType::OnStay, d, g);
        ++events;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_event"] = ns / static_cast<double>(events);
    state.counters["allocs_per_event"] =
        static_cast<double>(bench::allocations.load() - allocsBefore) / static_cast<double>(events);
    Engine::Reset();
}
BENCHMARK(BM_OneEventTo200Listeners);

}  // namespace

BENCHMARK_MAIN();
