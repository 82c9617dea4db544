// The follow camera: one camera update with its target walking, for a bare camera and for a
// leader with forward focus, both limits, 200 zones polling at their 0.1 s pace (a third of
// them each frame at 30 frames per second) and 20 influences applied each frame. Figures:
// microseconds per camera frame and heap allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "game/camera/follow/base_trigger.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/follow/pelvorn_limits.h"
#include "game/camera/pelvorn.h"
#include "game/registration.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kZones = 200;
constexpr int kInfluences = 20;
constexpr float kFrame = 1.f / 30;
constexpr float kWalkSpeed = 3;  // metres per second
constexpr float kRow = 200;      // the walk wraps round after this many metres

struct CameraScene {
    Pelvorn* camera = nullptr;
    Transform* target = nullptr;
    std::vector<BaseTrigger*> zones;
};

CameraScene Build(bool full) {
    Engine::Reset();
    RegisterGameComponents();
    CameraScene scene;
    GameObject* rig = GameObject::Create("Rig");
    rig->SetActive(false);
    rig->transform()->SetPosition({0, 0, -10});
    rig->AddComponent<Camera>()->orthographicSize = 5;
    scene.camera = rig->AddComponent<Pelvorn>();
    scene.camera->StartCamera(true);
    scene.camera->updateType = Pelvorn::UpdateType::ManualUpdate;
    if (full) {
        rig->AddComponent<PelvornForwardFocus>();
        rig->AddComponent<PelvornLimitSpeed>()->MaxHorizontalSpeed = 6;
        rig->AddComponent<PelvornLimitDistance>();
    }
    rig->SetActive(true);
    GameObject* t = GameObject::Create("Target");
    scene.target = t->transform();
    scene.camera->AddCameraTarget(scene.target);
    if (full)
        for (int i = 0; i < kZones; ++i) {
            GameObject* z = GameObject::Create("Zone");
            z->SetActive(false);
            z->transform()->SetPosition({i * kRow / kZones, 0, 0});
            z->transform()->SetLocalScale({0.5f, 2, 1});
            auto* zone = z->AddComponent<BaseTrigger>();
            zone->pelvorn = scene.camera;
            z->SetActive(true);
            scene.zones.push_back(zone);
        }
    for (int i = 0; i < 3; ++i) Engine::Frame(kFrame);
    return scene;
}

void CameraFrame(CameraScene& scene, long long frame, bool full) {
    Vector3 p = scene.target->position();
    p.x += kWalkSpeed * kFrame;
    if (p.x > kRow) p.x = 0;
    scene.target->SetPosition(p);
    if (full) {
        for (int i = 0; i < kInfluences; ++i) scene.camera->ApplyInfluence({0.01f, 0});
        // Each zone tests every third frame, as its 0.1 s interval gives at 30 frames a second.
        for (size_t i = static_cast<size_t>(frame % 3); i < scene.zones.size(); i += 3) scene.zones[i]->TestTrigger();
    }
    scene.camera->UpdateCamera(kFrame);
}

void RunCamera(benchmark::State& state, bool full) {
    CameraScene scene = Build(full);
    long long frames = 0;
    // Warm: one walk along the row, so every zone has been entered and left once.
    for (int i = 0; i < static_cast<int>(kRow / (kWalkSpeed * kFrame)) + 10; ++i) CameraFrame(scene, frames++, full);
    long long measured = 0;
    long long allocsBefore = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CameraFrame(scene, frames++, full);
        ++measured;
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    long long allocs = bench::allocations.load() - allocsBefore;
    state.counters["us_per_frame"] = us / static_cast<double>(measured);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(measured);
    Engine::Reset();
}

void BM_BareCamera(benchmark::State& state) { RunCamera(state, false); }
void BM_LeaderWithFocusLimitsZonesAndInfluences(benchmark::State& state) { RunCamera(state, true); }
BENCHMARK(BM_BareCamera);
BENCHMARK(BM_LeaderWithFocusLimitsZonesAndInfluences);

}  // namespace

BENCHMARK_MAIN();
