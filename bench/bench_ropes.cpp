// The crane's chain and the fishing line. A 75-segment rope's own physics step while it grows and
// shrinks by one segment at its top and while it hangs still (its length held); whole frames of
// the still rope and of its 75 segments stepped without the rope (the plain physics step beneath
// it); and frames of a fishing line of 40 nodes whose spans all hold. Targets: the rope's step
// under 40 us, the line under 10 us per frame, 0 allocations per step while the lengths hold.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/register_engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/chain_part.h"
#include "game/registration.h"
#include "game/mechanisms/rope.h"
#include "game/mechanisms/rope_script.h"

namespace {

using namespace engine;
using namespace tavlin;

constexpr int kSegments = 75;
constexpr int kNodes = 40;
constexpr float kFast = 1000;  // units per second: a segment every other step

float Step() { return Time::fixedDeltaTime(); }

// A rope at (0, 50) under a kinematic body, with a segment template 0.5 long and a head.
Rope* BuildRope() {
    Engine::Reset();
    RegisterEngineComponents();
    RegisterGameComponents();
    GameObject* ropeGo = GameObject::Create("Rope");
    ropeGo->transform()->SetPosition({0, 50, 0});
    ropeGo->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* seg = GameObject::Create("Segment");
    seg->AddComponent<Rigidbody2D>();
    seg->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.5f});
    auto* part = seg->AddComponent<ChainPart>();
    part->jointToPrevious = seg->AddComponent<HingeJoint2D>();
    part->jointToNext = seg->AddComponent<HingeJoint2D>();
    part->distanceJoint = seg->AddComponent<DistanceJoint2D>();
    part->minConnectedAnchor = -0.25f;
    part->maxConnectedAnchor = 0.25f;
    for (int i = 0; i < 3; ++i) part->sprites.push_back(std::make_shared<Sprite>());
    GameObject* picture = GameObject::Create("Picture");
    picture->AddComponent<SpriteRenderer>();
    picture->transform()->SetParent(seg->transform());
    seg->SetActive(false);
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetPosition({0, 49, 0});
    auto* headBody = head->AddComponent<Rigidbody2D>();
    head->AddComponent<DistanceJoint2D>()->SetConnectedBody(ropeGo->GetComponent<Rigidbody2D>());
    Rope* rope = ropeGo->AddComponent<Rope>();
    rope->ropeSegmentTemplate = part;
    rope->connectedObject = headBody;
    rope->speedCatchupSpeed = 1e6f;
    Engine::Frame(Step());
    for (int i = 0; i < 4 * kSegments && rope->ropeSegments.size() < kSegments; ++i) {
        rope->Increase(kFast);
        Engine::Frame(Step());
    }
    return rope;
}

// The timed loop of a scene whose lengths hold: its frames after a warm-up, with the heap
// allocations per frame as the named counter.
void TimeSteadyFrames(benchmark::State& state, int warmFrames, const char* counter) {
    for (int i = 0; i < warmFrames; ++i) Engine::Frame(Step());
    const long long before = bench::allocations.load();
    for (auto _ : state) Engine::Frame(Step());
    state.counters[counter] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

// The rope's own physics step, called directly: up by one segment and down again, each step
// asking for it, at full length (segments made and destroyed).
void BM_RopeStepGrowShrink(benchmark::State& state) {
    Rope* rope = BuildRope();
    bool down = false;
    for (auto _ : state) {
        const size_t n = rope->ropeSegments.size();
        if (n >= kSegments) down = false;
        if (n <= kSegments - 1) down = true;
        if (down) rope->Increase(kFast);
        else rope->Decrease(kFast);
        rope->FixedUpdate();
    }
    state.counters["segments"] = static_cast<double>(rope->ropeSegments.size());
    Engine::Reset();
}
BENCHMARK(BM_RopeStepGrowShrink)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The same step still at full length: the chain straightened, nothing made or destroyed.
void BM_RopeStepHeld(benchmark::State& state) {
    Rope* rope = BuildRope();
    for (int i = 0; i < 60; ++i) Engine::Frame(Step());
    const long long before = bench::allocations.load();
    for (auto _ : state) rope->FixedUpdate();
    state.counters["allocs_per_step"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["segments"] = static_cast<double>(rope->ropeSegments.size());
    Engine::Reset();
}
BENCHMARK(BM_RopeStepHeld)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// Whole engine frames of the held rope: the physics of its 75 jointed segments and the rope.
void BM_RopeFrameHeld(benchmark::State& state) {
    Rope* rope = BuildRope();
    TimeSteadyFrames(state, 60, "allocs_per_step");
    state.counters["segments"] = static_cast<double>(rope->ropeSegments.size());
    Engine::Reset();
}
BENCHMARK(BM_RopeFrameHeld)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The same 75 segments and head stepped without the rope's own step (the plain physics step
// beneath the rope).
void BM_RopeSegmentsPlainStep(benchmark::State& state) {
    Rope* rope = BuildRope();
    rope->SetEnabled(false);
    for (int i = 0; i < 60; ++i) Engine::Frame(Step());
    for (auto _ : state) Engine::Frame(Step());
    Engine::Reset();
}
BENCHMARK(BM_RopeSegmentsPlainStep)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// A cast line of 40 nodes 0.3 apart between a hook and a child, held still so no span changes.
RopeScript* BuildLine() {
    Engine::Reset();
    RegisterEngineComponents();
    RegisterGameComponents();
    auto body = [](const char* name, float x) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        go->AddComponent<HingeJoint2D>();
        return go;
    };
    GameObject* hook = body("Hook", 0);
    GameObject* lineGo = GameObject::Create("Line");
    lineGo->AddComponent<LineRenderer>();
    lineGo->transform()->SetParent(hook->transform());
    auto* line = hook->AddComponent<RopeScript>();
    line->pointsParent = GameObject::Create("Points");
    line->list.emplace_back(hook);
    for (int i = 1; i < kNodes; ++i) {
        GameObject* node = body("Node", 0.3f * static_cast<float>(i));
        node->transform()->SetParent(line->pointsParent->transform(), true);
        line->list.emplace_back(node);
    }
    line->lastNode = line->list.back();
    line->player = body("Child", 0.3f * kNodes);
    GameObject* nodeTemplate = body("NodeTemplate", -10);
    nodeTemplate->SetActive(false);
    line->nodeTemplate = nodeTemplate;
    Engine::Frame(Step());
    return line;
}

void BM_FishingLineFrame(benchmark::State& state) {
    RopeScript* line = BuildLine();
    TimeSteadyFrames(state, 30, "allocs_per_frame");
    state.counters["nodes"] = static_cast<double>(line->list.size());
    Engine::Reset();
}
BENCHMARK(BM_FishingLineFrame)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
