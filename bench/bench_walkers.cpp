// Walkers on uneven ground: 50 motors with their ground followers walking back and forth over
// rolling hills, each asked for a move every frame as a movement state would. Reports the whole
// frame's cost per walker and the allocations per frame once walking has settled.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/tavlin_game.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kWalkers = 50;
constexpr int kLayer = 16;
constexpr float kLane = 10;  // each walker keeps to its own stretch of ground

void MakeReadyRoot() {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<StageLoader>();
    root->AddComponent<TavlinGame>();
    root->AddComponent<InputManager>();
    Engine::Frame(Engine::kHeadlessFrame);
}

// Rolling hills under every lane, laid as level geometry is: one convex piece per 2 units.
void MakeGround() {
    auto height = [](float x) { return 0.6f * std::sin(x * 0.5f); };
    for (float x = -10; x < kWalkers * kLane + 10; x += 2) {
        GameObject* piece = GameObject::Create("Ground");
        piece->SetLayer(kLayer);
        piece->SetTag("Ground");
        const Vector2 outline[] = {{x, -3}, {x + 2, -3}, {x + 2, height(x + 2)}, {x + 1, height(x + 1)}, {x, height(x)}};
        piece->AddComponent<PolygonCollider2D>()->SetPoints(outline);
    }
}

struct Walker {
    CharacterMotor* motor;
    float home;
    float stick = 1;
};

Walker MakeWalker(float x) {
    GameObject* go = GameObject::Create("Walker");
    go->SetActive(false);
    go->SetLayer(kLayer);
    go->transform()->SetPosition({x, 2, 0});
    go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1.6f});
    auto* vertical = go->AddComponent<VerticalMovement>();
    vertical->groundCheckOffset = {0, -1, 0};
    vertical->groundCheckRadius = 0.25f;
    vertical->checkSurfaceType = true;
    auto* motor = go->AddComponent<CharacterMotor>();
    motor->acceleration = 30;
    motor->rectSwipeRight = {0, -0.8f, 0.6f, 1.6f};
    motor->rectSwipeLeft = {-0.6f, -0.8f, 0.6f, 1.6f};
    motor->checkToppleRight = {0.4f, -1.3f, 0.2f, 0.4f};
    motor->checkToppleLeft = {-0.6f, -1.3f, 0.2f, 0.4f};
    go->SetActive(true);
    return {motor, x};
}

void Drive(std::vector<Walker>& walkers) {
    for (Walker& w : walkers) {
        const float x = w.motor->transform()->position().x;
        if (x > w.home + 3) w.stick = -1;
        else if (x < w.home - 3) w.stick = 1;
        w.motor->Command_Move(w.stick);
    }
}

void BM_WalkersOnUnevenGround(benchmark::State& state) {
    Engine::Reset();
    RegisterGameComponents();
    MakeReadyRoot();
    if (!TavlinGame::gameplayReady()) state.SkipWithError("the readiness gate did not open");
    MakeGround();
    std::vector<Walker> walkers;
    walkers.reserve(kWalkers);
    for (int i = 0; i < kWalkers; ++i) walkers.push_back(MakeWalker(i * kLane));
    // Snap, land and get going, so the measured frames are steady walking.
    for (int i = 0; i < 60; ++i) {
        Drive(walkers);
        Engine::Frame(Engine::kHeadlessFrame);
    }
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Drive(walkers);
        Engine::Frame(Engine::kHeadlessFrame);
        ++frames;
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["us_per_walker_frame"] = us / (static_cast<double>(frames) * kWalkers);
    long long before = bench::allocations.load();
    for (int i = 0; i < 100; ++i) {
        Drive(walkers);
        Engine::Frame(Engine::kHeadlessFrame);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / 100;
    int grounded = 0;
    for (const Walker& w : walkers) grounded += w.motor->vertical->isGrounded() ? 1 : 0;
    state.counters["grounded"] = grounded;
    Engine::Reset();
}
BENCHMARK(BM_WalkersOnUnevenGround)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
