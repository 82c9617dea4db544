// Patrolling drones: 30 drones as the stages build them (skeleton with its animation layer,
// helm, sweeping radar, controller, a light spot on the ground) each flying between two route
// points of its own lane, with both children walking back and forth below some of them. Beside
// it the same scene without drones, so the drones' own cost is the difference. Reports the cost
// per drone per frame, the allocations per frame and the share of frames that allocate nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/guard_scene.h"
#include "game/characters/character_motor.h"
#include "game/enemies/drone_controller.h"

namespace {
using namespace engine;
using namespace tavlin;
using bench::Num;

constexpr int kDrones = 30;
constexpr float kLane = 10;

// One drone of lane i, 3.5 above the ground, its two route points 3 either side and its light.
std::string DroneObjects(int i) {
    const std::string d = "d" + std::to_string(i);
    const float home = static_cast<float>(i) * kLane;
    return R"({"id": ")" + d + R"(", "name": "Drone)" + std::to_string(i) + R"(", "layer": 16,
      "transform": {"position": [)" + Num(home) + R"(, 3.5, 0]}, "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/drone", "AnimationName": "DRON_PATROL", "loop": true}},
        {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/drone_table"}},
        {"type": "Animations"},
        {"type": "DroneHelm", "fields": {"helmParameters": {"maxVelocity": 1.5, "acceleration": 2, "sleep": 0.3, "maxOffset": 0.25, "offsetFrequency": 0.5}}},
        {"type": "DroneRadar", "fields": {"radarParams": {"spread": 30, "range": 4.4, "direction": 180, "movementSpread": 160, "moveRadar": true},
          "dronelight": {"$ref": ")" + d + R"(-spot"}}},
        {"type": "DroneController", "fields": {"droneType": 0, "startPoint": {"$ref": ")" + d + R"(-west-r"}}}]},
      {"id": ")" + d + R"(-light", "name": "Light", "layer": 16, "transform": {"position": [)" + Num(home) + R"(, 0, 0]}, "components": [
        {"type": "SpriteRenderer"},
        {"type": "DroneLight", "id": ")" + d + R"(-spot", "fields": {"origin": {"$ref": ")" + d + R"("}, "sizeAtMax": 1.5, "alphaAtMax": 0.2}}]},
      {"id": ")" + d + R"(-west", "name": "West", "transform": {"position": [)" + Num(home - 3) + R"(, 4.5, 0]}, "components": [
        {"type": "AI_Path_Point", "fields": {"snapToPath": false}},
        {"type": "DronePoint", "id": ")" + d + R"(-west-r", "fields": {"nextPoint": {"$ref": ")" + d + R"(-east-r"}}}]},
      {"id": ")" + d + R"(-east", "name": "East", "transform": {"position": [)" + Num(home + 3) + R"(, 4.5, 0]}, "components": [
        {"type": "AI_Path_Point", "fields": {"snapToPath": false}},
        {"type": "DronePoint", "id": ")" + d + R"(-east-r", "fields": {"nextPoint": {"$ref": ")" + d + R"(-west-r"}}}]})";
}

void BM_DronePatrol(benchmark::State& st) {
    const bool drones = st.range(0) != 0;
    std::string objects = bench::GroundObject(kDrones * kLane / 2, kDrones * kLane + 20);
    if (drones)
        for (int i = 0; i < kDrones; ++i) objects += "," + DroneObjects(i);
    // The children walk in the lanes of drones 10 and 20, followed by those drones' cones.
    objects += "," + bench::ChildObject("Boy", 0, 10 * kLane) + "," + bench::ChildObject("Girl", 1, 20 * kLane);
    if (!bench::BuildGuardScene(st, objects)) return;
    std::vector<CharacterMotor*> children{GameObject::Find("Boy")->GetComponent<CharacterMotor>(),
                                          GameObject::Find("Girl")->GetComponent<CharacterMotor>()};
    std::vector<float> stick{1.f, -1.f};
    const float homes[] = {10 * kLane, 20 * kLane};
    auto drive = [&] {
        for (size_t i = 0; i < children.size(); ++i) {
            const float x = children[i]->transform()->position().x;
            if (x > homes[i] + 4) stick[i] = -1;
            else if (x < homes[i] - 4) stick[i] = 1;
            children[i]->Command_Move(stick[i]);
        }
    };
    // Every drone past its first legs and sweep ends before the timing starts.
    bench::MeasureGuardFrames(st, kDrones, 300, drive, "us_per_drone_frame");
    int following = 0;
    if (drones)
        for (int i = 0; i < kDrones; ++i) {
            auto* d = GameObject::Find("Drone" + std::to_string(i))->GetComponent<DroneController>();
            following += d->StateLabel() == "DroneState_Follow" ? 1 : 0;
        }
    st.counters["following"] = following;
    Engine::Reset();
    Log::SetConsoleEnabled(true);
}
// 0: the children alone; 1: with the drones.
BENCHMARK(BM_DronePatrol)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
