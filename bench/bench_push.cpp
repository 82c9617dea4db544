// The push-pull section of the second stage played with a pad: the boy pushes the chest to the
// wall and pulls it back, over and over; the two children push the heavy block to and fro
// together; and, as the baseline, the boy walks to and fro on the same stage. Reports the cost
// of one frame and the allocations per frame once the movement has settled.
#include <benchmark/benchmark.h>

#include <functional>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "bench/builtin_stage.h"
#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_push_pull.h"
#include "game/characters/character_controler.h"

namespace {
using namespace engine;
using namespace tavlin;
using bench::Frame;

constexpr int kStageIndex = 3;  // stage_02 in data/build.json
constexpr int kPad = 0;
constexpr int kHoldAndAction = 0;  // the Xbox pad's button 0
constexpr int kStickX = 0;

struct Run {
    TestInputBackend* input = nullptr;
    float stick = -1;
};

void Place(CharacterControler* c, float x) { c->transform()->SetPosition({x, -0.4f, 0}); }

// A press of button 0 with the stick at rest, then a few frames.
void Press(Run& r, bool keepHeld) {
    r.input->SetPadAxis(kPad, kStickX, 0);
    r.input->SetPadButton(kPad, kHoldAndAction, true);
    Frame();
    r.input->SetPadButton(kPad, kHoldAndAction, keepHeld);
    for (int i = 0; i < 5; ++i) Frame();
}

bool Load(Run& r) {
    r.input = bench::LoadBuiltInStage(kStageIndex, "tavlin_bench_push");
    if (!r.input) return false;
    r.input->ConnectPad(kPad, "Xbox Wireless Controller");
    for (int i = 0; i < 5; ++i) Frame();
    return CharacterControler::boy && CharacterControler::girl;
}

// The boy at the chest's right side holds it with button 0.
bool HoldChest(Run& r) {
    Place(CharacterControler::boy.get(), 7);
    for (int i = 0; i < 3; ++i) Frame();
    Press(r, true);
    return CharacterControler::boy->IsInState<State_PushPull>();
}

// The boy takes the block's left side, which gives control to the girl; she takes it behind him.
bool HoldBlock(Run& r) {
    Place(CharacterControler::boy.get(), 13.85f);
    for (int i = 0; i < 3; ++i) Frame();
    Press(r, false);
    for (int i = 0; i < 20; ++i) Frame();
    Place(CharacterControler::girl.get(), 13.4f);
    for (int i = 0; i < 3; ++i) Frame();
    Press(r, false);
    return CharacterControler::boy->IsInState<State_2PushPull>() && CharacterControler::girl->IsInState<State_2PushPull>();
}

// Turns the stick at the ends of the stretch the watched object may travel.
void Drive(Run& r, const Transform* watched, float low, float high) {
    const float x = watched->position().x;
    if (x > high) r.stick = -1;
    else if (x < low) r.stick = 1;
    r.input->SetPadAxis(kPad, kStickX, r.stick);
}

void Measure(benchmark::State& state, Run& r, const std::function<void()>& drive, const std::function<bool()>& still) {
    for (int i = 0; i < 300; ++i) {
        drive();
        Frame();
    }
    bench::MeasureFrames(state, drive);
    state.counters["still_holding"] = still() ? 1 : 0;
    (void)r;
    bench::UnloadBuiltInStage();
}

void BM_Stage2BoyWalking(benchmark::State& state) {
    Run r;
    if (!Load(r)) return state.SkipWithError("the stage did not load");
    Place(CharacterControler::boy.get(), 10);
    const Transform* boy = CharacterControler::boy->transform();
    Measure(state, r, [&] { Drive(r, boy, 9.5f, 12.5f); },
            [] { return CharacterControler::boy->IsInState<State_FreeMove>(); });
}

void BM_Stage2ChestToAndFro(benchmark::State& state) {
    Run r;
    if (!Load(r) || !HoldChest(r)) return state.SkipWithError("the boy did not take the chest");
    const Transform* chest = GameObject::Find("Crate")->transform();
    // Pushed left to the wall (it stops there at about 1.9) and pulled back.
    Measure(state, r, [&] { Drive(r, chest, 2.2f, 6); },
            [] { return CharacterControler::boy->IsInState<State_PushPull>(); });
}

void BM_Stage2BlockForTwo(benchmark::State& state) {
    Run r;
    if (!Load(r) || !HoldBlock(r)) return state.SkipWithError("the two did not take the block");
    const Transform* block = GameObject::Find("HeavyBlock")->transform();
    Measure(state, r, [&] { Drive(r, block, 14, 18); }, [] {
        return CharacterControler::boy->IsInState<State_2PushPull>() && CharacterControler::girl->IsInState<State_2PushPull>();
    });
}

BENCHMARK(BM_Stage2BoyWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage2ChestToAndFro)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage2BlockForTwo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
