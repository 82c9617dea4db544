// Patrolling guards: 50 enemies as the stages build them (motor and ground follower, skeleton
// with its animation layer, senses, controller) each walking between two path points of its
// own lane and turning at one end, with the two children standing where some guards see and
// hear them. Beside it the same 50 bodies as plain walkers (bench_walkers' kind of load, on the
// same ground), so the guards' own cost is the difference. Reports the cost per guard per
// frame, the allocations per frame and the share of frames that allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/register_engine.h"
#include "engine/scene/scene_data.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/enemy_controller.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "game/tavlin_game.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kGuards = 50;
constexpr float kLane = 10;

std::string DataFolder() {
    if (const char* env = std::getenv("TAVLIN_DATA")) return env;
    return std::string(TAVLIN_SOURCE_DIR) + "/data";
}

std::string Num(float v) { return std::to_string(v); }

// One guard of lane i: the guard, its two points and its orders (east, west, the turn at east).
std::string GuardObjects(int i, bool withAi) {
    const std::string g = "g" + std::to_string(i);
    const float home = static_cast<float>(i) * kLane;
    std::string body = R"({"id": ")" + g + R"(", "name": "Guard)" + std::to_string(i) + R"(", "tag": "Enemy", "layer": 16,
      "transform": {"position": [)" + Num(home) + R"(, 0.1, 0]}, "components": [
        {"type": "Rigidbody2D", "id": ")" + g + R"(-body", "fields": {"freezeRotation": true}},
        {"type": "BoxCollider2D", "fields": {"size": [0.5, 1.6], "offset": [0, 0.8]}},
        {"type": "VerticalMovement", "fields": {"body": {"$ref": ")" + g + R"(-body"}, "groundCheckOffset": [0, -0.1, 0], "groundCheckRadius": 0.3}},
        {"type": "CharacterMotor", "id": ")" + g + R"(-motor", "fields": {"acceleration": 20, "deceleration": 20, "maxSpeed": 2, "startingMaxSpeed": 2,
          "groundCheckOffset": [0, -0.1, 0], "rectSwipeLeft": {"x": -0.6, "y": 0.2, "width": 0.3, "height": 1.2},
          "rectSwipeRight": {"x": 0.3, "y": 0.2, "width": 0.3, "height": 1.2}, "toppleCheck": false}})";
    if (!withAi) return body + "]}";
    body += R"(,
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/guard", "AnimationName": "IDLE_STAND_01", "loop": true}},
        {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/guard_table"}},
        {"type": "EnemyAnimation", "id": ")" + g + R"(-anim"},
        {"type": "EnemySenses", "fields": {"seeingRange": {"x": 0, "y": 0, "width": 8, "height": 2},
          "hearingRange": {"x": -3, "y": 0, "width": 6, "height": 2}, "closeRange": {"x": 0, "y": 0, "width": 1, "height": 2},
          "detectRange": {"x": 0, "y": 0, "width": 3, "height": 2}}},
        {"type": "EnemyController", "id": ")" + g + R"(-enemy", "fields": {"animator": {"$ref": ")" + g + R"(-anim"}, "motor": {"$ref": ")" + g + R"(-motor"}}}]},
      {"id": ")" + g + R"(-west", "name": "West", "transform": {"position": [)" + Num(home - 3) + R"(, 1, 0]}, "components": [
        {"type": "AI_Path_Point", "id": ")" + g + R"(-west-p", "fields": {"startBehaviour": {"$ref": ")" + g + R"(-go-east"}}}]},
      {"id": ")" + g + R"(-east", "name": "East", "transform": {"position": [)" + Num(home + 3) + R"(, 1, 0]}, "components": [
        {"type": "AI_Path_Point", "id": ")" + g + R"(-east-p", "fields": {"startBehaviour": {"$ref": ")" + g + R"(-turn"}}}]},
      {"id": ")" + g + R"(-orders", "name": "Orders", "components": [
        {"type": "AI_Behaviour_Goto", "id": ")" + g + R"(-go-east", "fields": {"goToPoint": {"$ref": ")" + g + R"(-east-p"}}},
        {"type": "AI_Behaviour_Goto", "id": ")" + g + R"(-go-west", "fields": {"goToPoint": {"$ref": ")" + g + R"(-west-p"}}},
        {"type": "AI_Behaviour_Turning", "id": ")" + g + R"(-turn", "fields": {"timeToFlip": 1, "doAnims": true, "onTimeOut": {"$ref": ")" + g + R"(-go-west"}, "timeOutTime": 1.5}},
        {"type": "StartBehaviour", "fields": {"nextBehaviour": {"$ref": ")" + g + R"(-go-east"}, "enemyController": {"$ref": ")" + g + R"(-enemy"}, "UseAtStartup": true}}]})";
    return body;
}

std::string ChildObject(const char* name, int type, float x) {
    return std::string(R"({"name": ")") + name + R"(", "tag": "Player", "layer": 16, "transform": {"position": [)" + Num(x) +
           R"(, 0.1, 0]}, "components": [
        {"type": "Rigidbody2D", "id": ")" + name + R"(-body", "fields": {"freezeRotation": true}},
        {"type": "BoxCollider2D", "fields": {"size": [0.5, 1.2], "offset": [0, 0.6]}},
        {"type": "VerticalMovement", "fields": {"body": {"$ref": ")" + name + R"(-body"}, "groundCheckOffset": [0, -0.1, 0], "groundCheckRadius": 0.3}},
        {"type": "CharacterMotor", "id": ")" + name + R"(-motor"},
        {"type": "CharacterControler", "fields": {"myType": )" + std::to_string(type) + R"(, "movement": {"$ref": ")" + name +
           R"(-motor"}, "myState": {"isControlled": )" + (type == 0 ? "true" : "false") + "}}}]}";
}

void BM_Patrol(benchmark::State& st) {
    const bool guards = st.range(0) != 0;
    Engine::Reset();
    RegisterEngineComponents();
    RegisterGameComponents();
    Application::SetDataPath(DataFolder());
    // The guards' state and end lines would flood the report; nothing reads them here.
    Log::SetConsoleEnabled(false);
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<StageLoader>();
    root->AddComponent<TavlinGame>();
    root->AddComponent<InputManager>();
    Engine::Frame(Engine::kHeadlessFrame);
    std::string objects = R"({"name": "Ground", "tag": "Ground", "layer": 16, "transform": {"position": [)" +
                          Num(kGuards * kLane / 2) + R"(, -0.5, 0]}, "components": [
        {"type": "BoxCollider2D", "fields": {"size": [)" + Num(kGuards * kLane + 20) + R"(, 1]}}]})";
    for (int i = 0; i < kGuards; ++i) objects += "," + GuardObjects(i, guards);
    // The children stand in the lanes of guards 10 and 30, seen or heard as those pass.
    objects += "," + ChildObject("Boy", 0, 10 * kLane + 2) + "," + ChildObject("Girl", 1, 30 * kLane + 2);
    auto data = SceneData::Parse(R"({"name": "bench", "objects": [)" + objects + "]}", "bench.json");
    if (!data || BuildScene(*data).empty() || !TavlinGame::gameplayReady()) {
        st.SkipWithError("the scene or the root did not come up");
        Engine::Reset();
        return;
    }
    std::vector<CharacterMotor*> motors;
    for (int i = 0; i < kGuards; ++i)
        motors.push_back(GameObject::Find("Guard" + std::to_string(i))->GetComponent<CharacterMotor>());
    std::vector<float> stick(kGuards, 1.f);
    // Plain walkers are driven as a movement state would, back and forth over the same stretch.
    auto drive = [&] {
        if (guards) return;
        for (int i = 0; i < kGuards; ++i) {
            const float x = motors[i]->transform()->position().x;
            const float home = static_cast<float>(i) * kLane;
            if (x > home + 3) stick[i] = -1;
            else if (x < home - 3) stick[i] = 1;
            motors[i]->Command_Move(stick[i]);
        }
    };
    for (int i = 0; i < 150; ++i) {  // on their way and past the first turns
        drive();
        Engine::Frame(Engine::kHeadlessFrame);
    }
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : st) {
        drive();
        Engine::Frame(Engine::kHeadlessFrame);
        ++frames;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    st.counters["us_per_body_frame"] = us / (static_cast<double>(frames) * kGuards);
    long long total = 0;
    int quiet = 0;
    constexpr int kCounted = 300;
    for (int i = 0; i < kCounted; ++i) {
        drive();
        const long long before = bench::allocations.load();
        Engine::Frame(Engine::kHeadlessFrame);
        const long long made = bench::allocations.load() - before;
        total += made;
        if (made == 0) ++quiet;
    }
    st.counters["allocs_per_frame"] = static_cast<double>(total) / kCounted;
    st.counters["frames_without_allocation"] = static_cast<double>(quiet) / kCounted;
    int walking = 0;
    for (CharacterMotor* m : motors) walking += m->currentSpeed() != 0 ? 1 : 0;
    st.counters["walking"] = walking;
    Engine::Reset();
    Log::SetConsoleEnabled(true);
}
// 0: plain walkers; 1: guards.
BENCHMARK(BM_Patrol)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
