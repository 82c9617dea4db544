// Policemen's torches: 50 guards as the stages build them, each carrying a torch whose beam
// falls on uneven ground (steps of different heights, some gaps where it meets none). Each
// timed round swings every torch a little on its guard and runs its physics step: the centre
// cast and the two edge casts, the spot's placing, size and opacity. Reports the cost per torch
// per physics step, the allocations per torch step and how many spots are lit at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/guard_scene.h"
#include "game/enemies/policeman_light.h"

namespace {
using namespace engine;
using namespace tavlin;
using bench::Num;

constexpr int kTorches = 50;
constexpr float kSpacing = 4;
constexpr int kSteps = kTorches * 2;  // ground pieces, 2 units each

// Ground step i: 2 wide, its top between -0.4 and 0.4; every seventh is a gap.
std::string GroundStep(int i) {
    if (i % 7 == 6) return "";
    const float top = 0.4f * std::sin(static_cast<float>(i) * 1.3f);
    return R"(,{"name": "Step", "tag": "Ground", "layer": 16, "transform": {"position": [)" + Num(static_cast<float>(i) * 2 - 2) +
           ", " + Num(top - 0.5f) + R"(, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 1]}}]})";
}

std::string TorchGuard(int i) {
    const std::string g = "t" + std::to_string(i);
    const float x = static_cast<float>(i) * kSpacing;
    std::string guard = bench::GuardBody(g, "Guard" + std::to_string(i), x, i % 2 == 0) +
                        bench::GuardMind(g, R"({"seeingRange": {"x": 0, "y": 0, "width": 8, "height": 2}})") + "]}";
    return guard + R"(,
      {"id": ")" + g + R"(-torch", "name": "Torch", "layer": 16, "parent": ")" + g + R"(",
       "transform": {"position": [0.2, 1.2, 0]}, "components": [
        {"type": "SpriteRenderer", "id": ")" + g + R"(-cone"},
        {"type": "PolicemanLight", "fields": {"lightCone": {"$ref": ")" + g + R"(-cone"}, "lightCircle": {"$ref": ")" + g +
           R"(-spot"}, "controller": {"$ref": ")" + g + R"(-enemy"}, "correction": [0.1, 0], "angleCorrection": -35,
          "maxDistance": 4, "maxAlpha": 0.3, "spread": 30}}]},
      {"name": "TorchSpot", "layer": 16, "transform": {"position": [)" + Num(x) + R"(, 0, 0]}, "components": [
        {"type": "SpriteRenderer", "id": ")" + g + R"(-spot", "fields": {"sprite": {"name": "spot", "rect": {"x": 0, "y": 0, "width": 120, "height": 30},
          "pivot": {"x": 0.5, "y": 0.5}, "pixelsPerUnit": 100}, "color": {"r": 1, "g": 1, "b": 0.8, "a": 1}}}]})";
}

void BM_TorchSteps(benchmark::State& st) {
    std::string objects = bench::GroundObject(-1000, 1);  // far away: the list starts without a comma
    for (int i = 0; i < kSteps; ++i) objects += GroundStep(i);
    for (int i = 0; i < kTorches; ++i) objects += "," + TorchGuard(i);
    if (!bench::BuildGuardScene(st, objects)) return;
    std::vector<PolicemanLight*> torches = FindObjectsOfType<PolicemanLight>();
    // The guards land and the torches measure their spots.
    for (int i = 0; i < 60; ++i) Engine::Frame(Engine::kHeadlessFrame);
    long long round = 0;
    auto stepAll = [&] {
        ++round;
        for (size_t i = 0; i < torches.size(); ++i) {
            const float swing = 0.5f * std::sin(0.05f * static_cast<float>(round) + static_cast<float>(i));
            torches[i]->transform()->SetLocalPosition({0.2f + swing, 1.2f, 0});
            torches[i]->FixedUpdate();
        }
    };
    long long rounds = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : st) {
        stepAll();
        ++rounds;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double steps = static_cast<double>(rounds) * static_cast<double>(torches.size());
    st.counters["us_per_torch_step"] = steps > 0 ? us / steps : 0;
    constexpr int kCounted = 300;
    const long long before = bench::allocations.load();
    for (int i = 0; i < kCounted; ++i) stepAll();
    const long long made = bench::allocations.load() - before;
    st.counters["allocs_per_torch_step"] = static_cast<double>(made) / (kCounted * static_cast<double>(torches.size()));
    int lit = 0;
    for (PolicemanLight* t : torches) lit += t->lightCircle && t->lightCircle->gameObject()->activeSelf() ? 1 : 0;
    st.counters["torches"] = static_cast<double>(torches.size());
    st.counters["spots_lit"] = lit;
    Engine::Reset();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_TorchSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
