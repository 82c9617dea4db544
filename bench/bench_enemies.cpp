// Patrolling guards: 50 enemies as the stages build them (motor and ground follower, skeleton
// with its animation layer, senses, controller) each walking between two path points of its
// own lane and turning at one end, with the two children standing where some guards see and
// hear them. Beside it the same 50 bodies as plain walkers (bench_walkers' kind of load, on the
// same ground), so the guards' own cost is the difference. Reports the cost per guard per
// frame, the allocations per frame and the share of frames that allocate nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/guard_scene.h"
#include "game/characters/character_motor.h"

namespace {
using namespace engine;
using namespace tavlin;
using bench::Num;

constexpr int kGuards = 50;
constexpr float kLane = 10;

// One guard of lane i: the guard, its two points and its orders (east, west, the turn at east).
std::string GuardObjects(int i, bool withAi) {
    const std::string g = "g" + std::to_string(i);
    const float home = static_cast<float>(i) * kLane;
    std::string body = bench::GuardBody(g, "Guard" + std::to_string(i), home);
    if (!withAi) return body + "]}";
    body += bench::GuardMind(g, R"({"seeingRange": {"x": 0, "y": 0, "width": 8, "height": 2},
          "hearingRange": {"x": -3, "y": 0, "width": 6, "height": 2}, "closeRange": {"x": 0, "y": 0, "width": 1, "height": 2},
          "detectRange": {"x": 0, "y": 0, "width": 3, "height": 2}})") + R"(]},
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

void BM_Patrol(benchmark::State& st) {
    const bool guards = st.range(0) != 0;
    std::string objects = bench::GroundObject(kGuards * kLane / 2, kGuards * kLane + 20);
    for (int i = 0; i < kGuards; ++i) objects += "," + GuardObjects(i, guards);
    // The children stand in the lanes of guards 10 and 30, seen or heard as those pass.
    objects += "," + bench::ChildObject("Boy", 0, 10 * kLane + 2) + "," + bench::ChildObject("Girl", 1, 30 * kLane + 2);
    if (!bench::BuildGuardScene(st, objects)) return;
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
    // On their way and past the first turns.
    bench::MeasureGuardFrames(st, kGuards, 150, drive);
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
