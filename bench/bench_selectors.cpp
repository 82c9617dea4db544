// The close-up selectors' per-frame costs: a suitcase of twelve items gliding, and the rotary
// dial turning under a held key. Figures: nanoseconds per item (or dial) per frame, and
// allocations per steady frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// The counting operator new pairs malloc with free; GCC's inliner cannot see that the pair
// matches and warns at every container in this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/box_collider_2d.h"
#include "game/minigames/phone_minigame.h"
#include "game/minigames/walizka.h"
#include "game/registration.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kItems = 12;

Walizka* SelectorsSuitcase() {
    GameObject* o = GameObject::Create("Suitcase");
    o->SetActive(false);
    auto* w = o->AddComponent<Walizka>();
    w->speedMultiplier = 0.01f;
    w->itemsDeacceleration = 0;  // they glide for ever
    for (int i = 0; i < kItems; ++i) {
        GameObject* item = GameObject::Create("Item" + std::to_string(i));
        item->transform()->SetPosition({static_cast<float>(i) * 10, 0, 0});
        auto* wi = item->AddComponent<WalizkaItem>();
        GameObject* moving = GameObject::Create("Moving");
        moving->transform()->SetParent(item->transform(), false);
        wi->movingPart = moving->transform();
        GameObject* area = GameObject::Create("Area");
        area->transform()->SetPosition({static_cast<float>(i) * 10, 0, 0});
        auto* circle = area->AddComponent<CircleCollider2D>();
        circle->SetRadius(100);
        circle->SetIsTrigger(true);
        wi->movementBoundaries = circle;
        w->items.emplace_back(wi);
    }
    o->SetActive(true);
    return w;
}

void BM_SuitcaseGlide(benchmark::State& state) {
    Engine::Reset();
    tavlin::RegisterGameComponents();
    Walizka* w = SelectorsSuitcase();
    Engine::Frame(Engine::kHeadlessFrame);
    Engine::Frame(Engine::kHeadlessFrame);
    for (auto& item : w->items) item->AddSpeed({1e-6f, 5e-7f});
    auto frame = [&] {
        for (auto& item : w->items) item->Update();
    };
    for (int i = 0; i < 10; ++i) frame();
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_item_frame"] = ns / (static_cast<double>(frames) * kItems);
    // The items still glide: a push refused at the edge would have stopped them.
    state.counters["still_gliding"] = w->items[0]->currentSpeed.x > 0 ? 1 : 0;
    long long before = bench::allocations.load();
    for (int i = 0; i < 100; ++i) frame();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / 100;
}
BENCHMARK(BM_SuitcaseGlide);

void BM_DialTurning(benchmark::State& state) {
    Engine::Reset();
    tavlin::RegisterGameComponents();
    GameObject* o = GameObject::Create("Phone");
    auto* phone = o->AddComponent<PhoneMinigame>();
    GameObject* dial = GameObject::Create("Dial");
    phone->rotatingPart = dial;
    phone->rotationSpeed = 1e-3f;  // turns without ever reaching the stop
    Engine::Frame(Engine::kHeadlessFrame);
    auto frame = [&] {
        phone->AddSpeed();
        phone->DoUpdate(false);
    };
    for (int i = 0; i < 10; ++i) frame();
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_frame"] = ns / static_cast<double>(frames);
    state.counters["dial_angle"] = phone->DialAngle();
    long long before = bench::allocations.load();
    for (int i = 0; i < 100; ++i) frame();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / 100;
}
BENCHMARK(BM_DialTurning);

}  // namespace

BENCHMARK_MAIN();
