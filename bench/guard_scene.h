#pragma once
// Scenes of guards and children for the enemy benchmarks, written as scene JSON the way the
// stages build them, and the frame loop that measures them: the time per body and frame, the
// allocations per frame and the share of frames that allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/register_engine.h"
#include "engine/scene/scene_data.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "game/tavlin_game.h"

namespace bench {

inline std::string DataFolder() {
    if (const char* env = std::getenv("TAVLIN_DATA")) return env;
    return std::string(TAVLIN_SOURCE_DIR) + "/data";
}

inline std::string Num(float v) { return std::to_string(v); }

// The moving body of a guard of id `g` at x (motor and ground follower), without its closing "]}".
inline std::string GuardBody(const std::string& g, const std::string& name, float x, bool facingRight = true) {
    return R"({"id": ")" + g + R"(", "name": ")" + name + R"(", "tag": "Enemy", "layer": 16,
      "transform": {"position": [)" + Num(x) + R"(, 0.1, 0], "scale": [)" + (facingRight ? "1" : "-1") + R"(, 1, 1]}, "components": [
        {"type": "Rigidbody2D", "id": ")" + g + R"(-body", "fields": {"freezeRotation": true}},
        {"type": "BoxCollider2D", "fields": {"size": [0.5, 1.6], "offset": [0, 0.8]}},
        {"type": "VerticalMovement", "fields": {"body": {"$ref": ")" + g + R"(-body"}, "groundCheckOffset": [0, -0.1, 0], "groundCheckRadius": 0.3}},
        {"type": "CharacterMotor", "id": ")" + g + R"(-motor", "fields": {"acceleration": 20, "deceleration": 20, "maxSpeed": 2, "startingMaxSpeed": 2,
          "groundCheckOffset": [0, -0.1, 0], "rectSwipeLeft": {"x": -0.6, "y": 0.2, "width": 0.3, "height": 1.2},
          "rectSwipeRight": {"x": 0.3, "y": 0.2, "width": 0.3, "height": 1.2}, "toppleCheck": false}})";
}

// The guard's mind: skeleton and animation layer, senses (their fields as JSON), the components
// in `more` (each with its leading comma) and the controller.
inline std::string GuardMind(const std::string& g, const std::string& senses, const std::string& more = "") {
    return R"(,
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/guard", "AnimationName": "IDLE_STAND_01", "loop": true}},
        {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/guard_table"}},
        {"type": "EnemyAnimation", "id": ")" + g + R"(-anim"},
        {"type": "EnemySenses", "fields": )" + senses + "}" + more + R"(,
        {"type": "EnemyController", "id": ")" + g + R"(-enemy", "fields": {"animator": {"$ref": ")" + g + R"(-anim"}, "motor": {"$ref": ")" + g + R"(-motor"}}})";
}

// A child of type 0 (the boy, steered) or 1 (the girl) standing at x.
inline std::string ChildObject(const char* name, int type, float x) {
    return std::string(R"({"name": ")") + name + R"(", "tag": "Player", "layer": 16, "transform": {"position": [)" + Num(x) +
           R"(, 0.1, 0]}, "components": [
        {"type": "Rigidbody2D", "id": ")" + name + R"(-body", "fields": {"freezeRotation": true}},
        {"type": "BoxCollider2D", "fields": {"size": [0.5, 1.2], "offset": [0, 0.6]}},
        {"type": "VerticalMovement", "fields": {"body": {"$ref": ")" + name + R"(-body"}, "groundCheckOffset": [0, -0.1, 0], "groundCheckRadius": 0.3}},
        {"type": "CharacterMotor", "id": ")" + name + R"(-motor"},
        {"type": "CharacterControler", "fields": {"myType": )" + std::to_string(type) + R"(, "movement": {"$ref": ")" + name +
           R"(-motor"}, "myState": {"isControlled": )" + (type == 0 ? "true" : "false") + "}}}]}";
}

// A ground box centred at x, `width` wide, its top at y 0.
inline std::string GroundObject(float x, float width) {
    return R"({"name": "Ground", "tag": "Ground", "layer": 16, "transform": {"position": [)" + Num(x) +
           R"(, -0.5, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [)" + Num(width) + R"(, 1]}}]})";
}

// A ready root (stage loader, game root, input) and the scene of these objects built; false,
// with the benchmark skipped, when either did not come up.
inline bool BuildGuardScene(benchmark::State& st, const std::string& objects) {
    using namespace engine;
    Engine::Reset();
    RegisterEngineComponents();
    tavlin::RegisterGameComponents();
    Application::SetDataPath(DataFolder());
    // The guards' state and end lines would flood the report; nothing reads them here.
    Log::SetConsoleEnabled(false);
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<tavlin::StageLoader>();
    root->AddComponent<tavlin::TavlinGame>();
    root->AddComponent<tavlin::InputManager>();
    Engine::Frame(Engine::kHeadlessFrame);
    auto data = SceneData::Parse(R"({"name": "bench", "objects": [)" + objects + "]}", "bench.json");
    if (!data || BuildScene(*data).empty() || !tavlin::TavlinGame::gameplayReady()) {
        st.SkipWithError("the scene or the root did not come up");
        Engine::Reset();
        Log::SetConsoleEnabled(true);
        return false;
    }
    return true;
}

// Runs `warmUp` frames, then the timed frames, then 300 counted ones, each after `drive`, and
// reports `perBody` (the microseconds per body per frame, for `bodies` bodies), allocs_per_frame
// and frames_without_allocation.
inline void MeasureGuardFrames(benchmark::State& st, int bodies, int warmUp, const std::function<void()>& drive,
                               const char* perBody = "us_per_body_frame") {
    using engine::Engine;
    for (int i = 0; i < warmUp; ++i) {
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
    st.counters[perBody] = us / (static_cast<double>(frames) * bodies);
    long long total = 0;
    int quiet = 0;
    constexpr int kCounted = 300;
    for (int i = 0; i < kCounted; ++i) {
        drive();
        const long long before = allocations.load();
        Engine::Frame(Engine::kHeadlessFrame);
        const long long made = allocations.load() - before;
        total += made;
        if (made == 0) ++quiet;
    }
    st.counters["allocs_per_frame"] = static_cast<double>(total) / kCounted;
    st.counters["frames_without_allocation"] = static_cast<double>(quiet) / kCounted;
}

}  // namespace bench
