// Skeleton figures painted: 200 walking children of 12 regions each drawn into a 1280 x 720
// framebuffer by the window's painter (posing is measured apart, in bench_animation). Heap
// allocations are counted by the program's own operator new (bench/alloc_counter.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/alloc_counter.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/framebuffer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/frame_painter.h"

namespace {

using namespace engine;

// Lays out a grid of figures in the camera's view, poses each once at its own moment of the walk,
// then times nothing but repeated painting of that frozen scene. No engine frame runs inside the
// timed loop, so the painter gets the same input on every pass. Time and allocations are both
// averaged over the painted frames.
void BM_Figures200x12Regions(benchmark::State& st) {
    Engine::Reset();
    Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    Application::SetScreenSize(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    int regions = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Child");
        // Twenty columns by ten rows, the row coming from integer division: figure 25 stands at x
        // -4.0, y -3.8. The last one, at 8.32 and 4.2, still lies inside the view, which reaches
        // about 8.9 sideways and 5 upwards.
        go->transform()->SetPosition({-8.4f + 0.88f * static_cast<float>(i % 20), -4.8f + static_cast<float>(i / 20), 0});
        go->AddComponent<MeshRenderer>();
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->skeletonDataAsset = "skeletons/child";
        s->initialSkinName = i % 2 ? "boy" : "girl";
        s->AnimationName = "Walk";
        s->loop = true;
        s->Initialize(true);
        // Spreads the figures over the walk, figure 150 being 1.5 s in. It has to follow
        // Initialize, which sets up the track, and precede RefreshPose, which applies the time.
        s->state()->GetCurrent(0)->trackTime = 0.01f * static_cast<float>(i);
        s->RefreshPose();
        // Counted on the first figure alone, which wears the "girl" skin, so the reported figure
        // is measured and not assumed.
        if (i == 0)
            for (const Slot& slot : s->skeleton()->slots()) regions += s->skeleton()->ShownAttachment(slot) != nullptr;
    }
    Engine::Frame(Engine::kHeadlessFrame);  // visibility decided, lists warm
    Framebuffer fb;
    FramePainter painter;
    // Unmeasured paints, so that what only the first ones allocate stays out of the average.
    for (int i = 0; i < 5; ++i) painter.Paint(fb);
    long frames = 0;
    long long allocations = bench::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : st) {
        painter.Paint(fb);
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Turns the starting count into a difference before any counter is stored, as storing them may
    // allocate too.
    allocations = bench::allocations.load() - allocations;
    benchmark::DoNotOptimize(fb.pixels().data());
    st.counters["ms_per_frame"] = seconds * 1e3 / static_cast<double>(frames);
    st.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    st.counters["regions_per_figure"] = regions;
    Engine::Reset();
}
BENCHMARK(BM_Figures200x12Regions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
