// The first stage played: the boy leads the girl by the hand back and forth under keyboard
// input, with the whole stage stepped (children, skeletons, animation layers, motors, ground
// followers, the walker of the stage). Reports the cost of one frame and the allocations per
// frame once walking has settled; the second case adds 20 walkers on ground of their own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "bench/builtin_stage.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_engine.h"
#include "game/character_states/state_move_after.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/tavlin_game.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kStageIndex = 2;  // stage_01 in data/build.json
constexpr int kExtraWalkers = 20;
constexpr int kWalkerLayer = 16;

struct Stage {
    TestInputBackend* keys = nullptr;
    bool right = true;  // the way the boy walks now
    std::vector<CharacterMotor*> walkers;
    std::vector<float> sticks;
};

using bench::Frame;

// Scene 0 and stage 1 as the program loads them, with the keyboard under the benchmark's hand.
bool LoadStage(Stage& s) {
    s.keys = bench::LoadBuiltInStage(kStageIndex, "tavlin_bench_pair");
    if (!s.keys) return false;
    // The boy takes the girl's hand.
    s.keys->SetKey(KeyCode::Z, true);
    Frame();
    s.keys->SetKey(KeyCode::Z, false);
    for (int i = 0; i < 20; ++i) Frame();
    CharacterControler* girl = CharacterControler::girl.get();
    return girl && girl->IsInState<State_MoveAfter>();
}

// Flat ground far from the stage, and walkers pacing on it.
void AddWalkers(Stage& s) {
    GameObject* ground = GameObject::Create("WalkerGround");
    ground->SetLayer(kWalkerLayer);
    ground->SetTag("Ground");
    ground->transform()->SetPosition({300, -50, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({400, 1});
    for (int i = 0; i < kExtraWalkers; ++i) {
        GameObject* go = GameObject::Create("Walker");
        go->SetActive(false);
        go->SetLayer(kWalkerLayer);
        go->transform()->SetPosition({150 + i * 10.f, -48.5f, 0});
        go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1.6f});
        auto* vertical = go->AddComponent<VerticalMovement>();
        vertical->groundCheckOffset = {0, -1, 0};
        vertical->groundCheckRadius = 0.25f;
        auto* motor = go->AddComponent<CharacterMotor>();
        motor->acceleration = 30;
        motor->rectSwipeRight = {0, -0.8f, 0.6f, 1.6f};
        motor->rectSwipeLeft = {-0.6f, -0.8f, 0.6f, 1.6f};
        go->SetActive(true);
        s.walkers.push_back(motor);
        s.sticks.push_back(1);
    }
}

// The boy turns at the ends of his stretch; the walkers pace around their homes.
void Drive(Stage& s) {
    if (CharacterControler* boy = CharacterControler::boy.get()) {
        const float x = boy->transform()->position().x;
        if (x > 5) s.right = false;
        else if (x < -5) s.right = true;
        s.keys->SetKey(KeyCode::RightArrow, s.right);
        s.keys->SetKey(KeyCode::LeftArrow, !s.right);
    }
    for (size_t i = 0; i < s.walkers.size(); ++i) {
        const float x = s.walkers[i]->transform()->position().x;
        const float home = 150 + static_cast<float>(i) * 10;
        if (x > home + 3) s.sticks[i] = -1;
        else if (x < home - 3) s.sticks[i] = 1;
        s.walkers[i]->Command_Move(s.sticks[i]);
    }
}

void Run(benchmark::State& state, bool withWalkers) {
    Stage s;
    if (!LoadStage(s)) {
        state.SkipWithError("the stage did not load, or the pair did not form");
        return;
    }
    if (withWalkers) AddWalkers(s);
    // Two full laps, so the measured frames repeat what has been seen.
    for (int i = 0; i < 300; ++i) {
        Drive(s);
        Frame();
    }
    bench::MeasureFrames(state, [&] { Drive(s); });
    CharacterControler* girl = CharacterControler::girl.get();
    state.counters["still_paired"] = girl && girl->IsInState<State_MoveAfter>() ? 1 : 0;
    bench::UnloadBuiltInStage();
}

void BM_StagePairWalking(benchmark::State& state) { Run(state, false); }
void BM_StagePairWalkingWith20Walkers(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_StagePairWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StagePairWalkingWith20Walkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
