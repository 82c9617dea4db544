// The disguise's prompt choice: eight passages in reach of its trigger, each reporting its
// stay every physics step (the disguise chooses the up key's prompt once a step). The boy's
// choice among the same eight passages, made at each of the eight stays, is the baseline. Reports the cost of one physics
// step's recalculations and the allocations per step once the prompt is shown.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "bench/builtin_stage.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/character_states/disguise_states.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/disguise_controller.h"
#include "game/mechanisms/teleporter_simplified.h"
#include "game/hud/sprite_canvas_target.h"
#include "game/hud/sprite_canvas_enabler.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kStageIndex = 2;  // stage_01 in data/build.json
constexpr int kCandidates = 8;

// Eight up passages spread around x, far from the stage's own objects.
std::vector<Collider2D*> Passages(float x) {
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < kCandidates; ++i) {
        GameObject* go = GameObject::Create("BenchPassage" + std::to_string(i));
        go->SetTag("Teleporter_Simplified");
        go->transform()->SetPosition({x - 2 + 0.5f * static_cast<float>(i), 0, 0});
        auto* collider = go->AddComponent<BoxCollider2D>();
        collider->SetIsTrigger(true);
        go->AddComponent<Teleporter_Simplified>()->useUpArrow = true;
        colliders.push_back(collider);
    }
    return colliders;
}

DisguiseController* WalkingDisguise(float x) {
    GameObject* go = GameObject::Create("BenchDisguise");
    go->SetTag("Disguise");
    go->SetActive(false);
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<Rigidbody2D>();
    auto* motor = go->AddComponent<CharacterMotor>();
    go->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* d = go->AddComponent<DisguiseController>();
    d->movement = motor;
    go->SetActive(true);
    d->stateMachine.SwitchState(std::make_shared<Disguise_State_FreeMove>());
    return d;
}

// The pool the prompts come from (the built-in data's scene 0 has none).
void PromptPool() {
    if (!SpriteCanvasEnabler::instance()) GameObject::Create("SpriteCanvasEnabler")->AddComponent<SpriteCanvasEnabler>();
}

// Times `step` (one physics step's stays), then counts the allocations of 1000 more.
template <class Step>
void Measure(benchmark::State& state, Step&& step) {
    for (int i = 0; i < 100; ++i) step();  // the prompt is taken and shown
    long long steps = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        ++steps;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_step"] = ns / static_cast<double>(steps);
    const long long before = bench::allocations.load();
    constexpr int kCounted = 1000;
    for (int i = 0; i < kCounted; ++i) step();
    state.counters["allocs_per_step"] = static_cast<double>(bench::allocations.load() - before) / kCounted;
}

void BM_DisguisePromptEightCandidates(benchmark::State& state) {
    if (!bench::LoadBuiltInStage(kStageIndex, "tavlin_bench_disguise")) {
        state.SkipWithError("the stage did not load");
        return;
    }
    PromptPool();
    DisguiseController* d = WalkingDisguise(400);
    std::vector<Collider2D*> contacts = Passages(400);
    for (Collider2D* c : contacts) d->OnTriggerEnter2D(c);
    Measure(state, [&] {
        d->FixedUpdate();
        for (Collider2D* c : contacts) d->OnTriggerStay2D(c);
    });
    state.counters["prompt_shown"] = d->visualButtonsInUse[GameKeySprites::TransportUp] ? 1 : 0;
    bench::UnloadBuiltInStage();
}

void BM_ChildPromptEightCandidates(benchmark::State& state) {
    if (!bench::LoadBuiltInStage(kStageIndex, "tavlin_bench_disguise")) {
        state.SkipWithError("the stage did not load");
        return;
    }
    PromptPool();
    CharacterControler* boy = CharacterControler::boy.get();
    if (!boy) {
        state.SkipWithError("no boy");
        bench::UnloadBuiltInStage();
        return;
    }
    const float x = boy->transform()->position().x;
    std::vector<Collider2D*> contacts = Passages(x);
    for (Collider2D* c : contacts) boy->iAmTriggered(c);
    Measure(state, [&] {
        for (Collider2D* c : contacts) boy->OnTriggerStay2D(c);
    });
    state.counters["prompt_shown"] = boy->visualButtonsInUse[GameKeySprites::TransportUp] ? 1 : 0;
    bench::UnloadBuiltInStage();
}

}  // namespace

BENCHMARK(BM_DisguisePromptEightCandidates)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ChildPromptEightCandidates)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
