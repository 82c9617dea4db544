// The gravity pad: the board turning with its walls, the ball rolling in it and 10 rotators
// running, beside the same scene stepped with the board still (the plain physics step); the
// board's own share of a turning frame is their difference (target under 3 µs). The board
// turning without the ball shows what the walls and rotators cost apart from the rolling ball. Also the tile
// ripple at its widest wave, every tile of a 9 x 9 grid fading at once (target under 0.3 µs per
// fading tile per frame, the frame's own cost taken off). Heap allocations per steady frame are
// counted (target 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/animation/rotator.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/sound_engine.h"
#include "game/core/readiness_gate.h"
#include "game/minigames/gravity_pad_game.h"
#include "game/minigames/ripple_tiles.h"
#include "game/registration.h"

namespace {

using namespace engine;
using tavlin::GameKeyTypes;
using tavlin::GravityPadGame;

constexpr float kFrame = 1.f / 60.f;
constexpr int kRotators = 10;
constexpr int kTurnFrames = 20;  // frames one way before turning back: about 33 degrees a swing

void Fresh() {
    Engine::Reset();
    tavlin::RegisterGameComponents();
    tavlin::ReadinessGate::SetGameplayReady(true);
    SoundEngine::KeepLog(false);  // play keeps no sound log either
}

void Wall(GameObject* board, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create("Wall");
    o->transform()->SetParent(board->transform(), false);
    o->transform()->SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
}

// The stage's board: a kinematic body with its frame, a ledge and two shelves, and the ball.
GravityPadGame* BuildBoard(bool withBall = true) {
    Fresh();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -4, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    GameObject* o = GameObject::Create("Board");
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* board = o->AddComponent<GravityPadGame>();
    board->gameTransform = o;
    Wall(o, {0, -2.6f}, {5.4f, 0.2f});
    Wall(o, {0, 2.6f}, {5.4f, 0.2f});
    Wall(o, {-2.6f, 0}, {0.2f, 5.4f});
    Wall(o, {2.6f, 0}, {0.2f, 5.4f});
    Wall(o, {-1.7f, 1.2f}, {1.6f, 0.2f});
    Wall(o, {-0.2f, 0}, {2.0f, 0.2f});
    Wall(o, {1.1f, -1.3f}, {1.8f, 0.2f});
    for (int i = 0; i < kRotators; ++i) {
        auto* r = GameObject::Create("Gear")->AddComponent<Rotator>();
        r->speed = i % 2 ? 120.f : -120.f;
        r->SetEnabled(false);
        (i < kRotators / 2 ? board->LeftRotators : board->RightRotators).emplace_back(r);
    }
    if (withBall) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({-2.0f, 1.6f, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        ball->AddComponent<tavlin::GravityPadGame_Ball>();
    }
    for (int i = 0; i < 30; ++i) Engine::Frame(kFrame);
    return board;
}

// The key of frame n: a swing one way, then back, so that the ball keeps rolling.
GameKeyTypes Swing(long long n) { return (n / kTurnFrames) % 2 ? GameKeyTypes::Right : GameKeyTypes::Left; }

void BM_BoardStill(benchmark::State& state) {
    BuildBoard();
    const long long before = bench::allocations.load();
    for (auto _ : state) Engine::Frame(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_BoardStill)->Iterations(20000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void RunTurning(benchmark::State& state, bool withBall) {
    GravityPadGame* board = BuildBoard(withBall);
    for (long long n = 0; n < 4 * kTurnFrames; ++n) {  // the first swings start the ball rolling
        board->Move(Swing(n));
        Engine::Frame(kFrame);
    }
    long long n = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        board->Move(Swing(n++));
        Engine::Frame(kFrame);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
}

void BM_BoardTurning(benchmark::State& state) { RunTurning(state, true); }
BENCHMARK(BM_BoardTurning)->Iterations(20000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The same without the ball: what the turning walls and the rotators cost alone.
void BM_BoardTurningNoBall(benchmark::State& state) { RunTurning(state, false); }
BENCHMARK(BM_BoardTurningNoBall)->Iterations(20000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The widest wave: all 81 tiles fading in together, started again once the fade is over (the
// restart frames are not timed).
std::vector<tavlin::bloczkekFinish*> BuildTiles(bool fading) {
    Fresh();
    std::vector<tavlin::bloczkekFinish*> tiles;
    auto* m = GameObject::Create("Tiles")->AddComponent<tavlin::bloczekManager>();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            GameObject* o = GameObject::Create("Tile");
            o->transform()->SetParent(m->transform(), false);
            o->transform()->SetLocalPosition({x * 0.6f, y * 0.6f, 0});
            o->AddComponent<SpriteRenderer>();
            auto* t = o->AddComponent<tavlin::bloczkekFinish>();
            t->x = x;
            t->y = y;
            m->lista.emplace_back(t);
            tiles.push_back(t);
        }
    Engine::Frame(kFrame);
    if (fading)
        for (auto* t : tiles) t->StartRoutine(t->DoStuff());
    return tiles;
}

void RunTiles(benchmark::State& state, bool fading) {
    std::vector<tavlin::bloczkekFinish*> tiles = BuildTiles(fading);
    long long steady = 0, allocs = 0;
    for (auto _ : state) {
        if (fading && tiles.front()->i >= 1) {
            state.PauseTiming();
            for (auto* t : tiles) t->StartRoutine(t->DoStuff());
            Engine::Frame(kFrame);
            state.ResumeTiming();
        }
        const long long before = bench::allocations.load();
        Engine::Frame(kFrame);
        allocs += bench::allocations.load() - before;
        ++steady;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(steady);
    state.counters["tiles"] = fading ? static_cast<double>(tiles.size()) : 0;
    Engine::Reset();
}

void BM_TilesIdle(benchmark::State& state) { RunTiles(state, false); }
BENCHMARK(BM_TilesIdle)->Iterations(20000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_TilesWidestWave(benchmark::State& state) { RunTiles(state, true); }
BENCHMARK(BM_TilesWidestWave)->Iterations(20000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
