// Chat bubbles at rest between frame changes: 30 bubble components, each playing a looping
// sequence whose frame shows a six-cell (3 x 2) picture grid beside a target that walks (and
// so moves the bubble every frame). Figures: nanoseconds per component per frame and heap
// allocations per frame in steady state (no frame starts or ends in the measured frames).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/character_motor.h"
#include "game/core/readiness_gate.h"
#include "game/hud/bubble_renderer.h"
#include "game/hud/chat_bubbles_component.h"
#include "game/registration.h"

namespace {
using namespace engine;
using namespace tavlin;

constexpr int kBubbles = 30;

// Builds the one bubble that all the components are given as their template. It is switched off
// before anything is added and is not switched on here.
BubbleRenderer* BubbleTemplate() {
    GameObject* o = GameObject::Create("Round_Medium");
    o->SetActive(false);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* bubble = o->AddComponent<BubbleRenderer>();
    bubble->sRend = sprite;
    GameObject* g = GameObject::Create("Grid_3x2");
    g->transform()->SetParent(o->transform(), false);
    auto* grid = g->AddComponent<BubbleGrid>();
    // Width and height must agree with the 3 by 2 layout of the frame played below, and with the
    // six cells added to positions.
    grid->width = 3;
    grid->height = 2;
    grid->cellSize = {0.5f, 0.5f};
    // Cells are added row by row, so column 2 of row 1 is index 5, at (1.1, -0.55). The 0.55 pitch
    // leaves 0.05 between cells of 0.5.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            GameObject* cell = GameObject::Create("Cell");
            cell->transform()->SetParent(g->transform(), false);
            cell->transform()->SetLocalPosition({0.55f * c, -0.55f * r, 0});
            grid->positions.emplace_back(cell->transform());
        }
    bubble->grids.emplace_back(grid);
    return bubble;
}

struct Walker {
    Transform* target;
    ChatBubblesComponent* bubbles;
};

// Only the walk and the direct Update calls are measured. The scene, the first showing of the
// bubbles and the warm-up all come before the allocation count is read.
void BM_ChatBubblesSteady(benchmark::State& st) {
    Engine::Reset();
    RegisterGameComponents();
    ReadinessGate::SetGameplayReady(true);
    BubbleRenderer* templ = BubbleTemplate();
    auto picture = Sprite::Create("pict", {0, 0, 64, 64});
    std::vector<Walker> walkers;
    for (int i = 0; i < kBubbles; ++i) {
        GameObject* t = GameObject::Create("Target");
        t->transform()->SetPosition({static_cast<float>(i) * 3, 0, 0});
        t->AddComponent<CharacterMotor>();
        auto* hook = t->AddComponent<BubbleHook>();
        hook->front_leftPosition = {-1, 2, 0};
        GameObject* b = GameObject::Create("Bubbles");
        auto* bubbles = b->AddComponent<ChatBubblesComponent>();
        bubbles->target = t->transform();
        bubbles->targetMotor = t->GetComponent<CharacterMotor>();
        bubbles->targetHook = hook;
        bubbles->rectangleSettings.emplace_back(templ);
        auto* data = b->AddComponent<ChatBubbleData>();
        BubbleFrame frame;
        frame.size = BubbleFrame::Size::Medium;
        // An end time this far off keeps the looping sequence on its single frame, so that no
        // frame change falls into the measured loop.
        frame.endTime = 1e6f;
        frame.layout = BubbleLayout(3, 2);
        // The last argument alternates like a chessboard: true for (0,0), (1,1) and (2,0), false
        // for the other three. All six cells share one picture.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r) frame.layout.SetGraphics(picture, c, r, (c + r) % 2 == 0);
        data->frames.push_back(frame);
        data->shouldLoop = true;
        // Play comes last, once the target, the template and the frame data are in place.
        bubbles->Play(data);
        walkers.push_back({t->transform(), bubbles});
    }
    Engine::Frame(1.f / 60);  // leaves the frame time at 1/60 s for the direct calls below
    // The target moves before its bubble updates, so each update meets a new position. A step of
    // 0.05 at 60 frames a second is a walk of 3 units a second.
    auto frame = [&] {
        for (Walker& w : walkers) {
            w.target->Translate({0.05f, 0, 0});
            w.bubbles->Update();
        }
    };
    for (int i = 0; i < 10; ++i) frame();  // every bubble and its pictures shown
    // A hidden bubble would make the figures meaninglessly low. After the error the measured loop
    // runs no iterations, which is why the allocation figure below guards against zero frames.
    for (const Walker& w : walkers)
        if (!w.bubbles->currentRectSet) st.SkipWithError("a bubble is not shown");
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : st) {
        frame();
        ++frames;
    }
    st.counters["allocs_per_frame"] =
        frames ? static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames) : 0;
    // Each frame updates 30 components, so 100 frames divide the time by 3,000.
    st.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(frames) * kBubbles,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The gate was opened by a static call, so it is closed again explicitly before the scene is
    // cleared.
    ReadinessGate::SetGameplayReady(false);
    Engine::Reset();
}
BENCHMARK(BM_ChatBubblesSteady)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
