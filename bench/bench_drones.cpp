// Patrolling drones: 30 drones as the stages build them (skeleton with its animation layer,
// helm, sweeping radar, controller, a light spot on the ground) each flying between two route
// points of its own lane, with both children walking back and forth below some of them. Beside
// it the same scene without drones, so the drones' own cost is the difference. Reports the cost
// per drone per frame, the allocations per frame and the share of frames that allocate nothing.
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
#include "game/characters/character_motor.h"
#include "game/enemies/drone_controller.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "game/tavlin_game.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kDrones = 30;
constexpr float kLane = 10;

std::string DataFolder() {
    if (const char* env = std::getenv("TAVLIN_DATA")) return env;
    return std::string(TAVLIN_SOURCE_DIR) + "/data";
}

std::string Num(float v) { return std::to_string(v); }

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

void BM_DronePatrol(benchmark::State& st) {
    const bool drones = st.range(0) != 0;
    Engine::Reset();
    RegisterEngineComponents();
    RegisterGameComponents();
    Application::SetDataPath(DataFolder());
    // The drones' state lines and sweep ends would flood the report; nothing reads them here.
    Log::SetConsoleEnabled(false);
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<StageLoader>();
    root->AddComponent<TavlinGame>();
    root->AddComponent<InputManager>();
    Engine::Frame(Engine::kHeadlessFrame);
    std::string objects = R"({"name": "Ground", "tag": "Ground", "layer": 16, "transform": {"position": [)" +
                          Num(kDrones * kLane / 2) + R"(, -0.5, 0]}, "components": [
        {"type": "BoxCollider2D", "fields": {"size": [)" + Num(kDrones * kLane + 20) + R"(, 1]}}]})";
    if (drones)
        for (int i = 0; i < kDrones; ++i) objects += "," + DroneObjects(i);
    // The children walk in the lanes of drones 10 and 20, followed by those drones' cones.
    objects += "," + ChildObject("Boy", 0, 10 * kLane) + "," + ChildObject("Girl", 1, 20 * kLane);
    auto data = SceneData::Parse(R"({"name": "bench", "objects": [)" + objects + "]}", "bench.json");
    if (!data || BuildScene(*data).empty() || !TavlinGame::gameplayReady()) {
        st.SkipWithError("the scene or the root did not come up");
        Engine::Reset();
        return;
    }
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
    for (int i = 0; i < 300; ++i) {  // every drone past its first legs and sweep ends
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
    st.counters["us_per_drone_frame"] = us / (static_cast<double>(frames) * kDrones);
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
