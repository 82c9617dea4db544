// The scenery around the children: 50 ground shadows, 100 fading groups of 20 sprites and 20
// scrolling strips, each stepped as the engine steps them, against moving and fading the same
// objects directly (the ray cast and the writes alone). Figures: nanoseconds per shadow, per
// faded sprite entry and per strip in one frame, the same for the direct work, and heap
// allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/alpha_group.h"
#include "game/camera/scenery/scrolling_backgrounds.h"
#include "game/camera/scenery/shadow_cast.h"
#include "game/input/input_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "game/tavlin_game.h"

namespace {
using namespace engine;
using namespace tavlin;

// Compares the per-frame cost of the scenery components with the bare engine calls that do similar
// work. Each benchmark calls Build for the same full scene, then passes Measure a lambda that
// steps one kind of object, either through its Update or by writing to its renderers and
// transforms directly. No engine frame runs inside the timed loop, so the other kinds add nothing
// to the figure. The item count given to Measure must match what the lambda touches, or the paired
// results can't be compared.
constexpr int kShadows = 50;
constexpr int kGroups = 100;
constexpr int kSpritesPerGroup = 20;
constexpr int kStrips = 20;

// Plain pointers to components living in the engine's scene. Nothing here frees them, and they
// must not be used after Engine::Reset().
struct Scenery {
    std::vector<ShadowCast*> shadows;
    std::vector<AlphaGroup*> groups;
    std::vector<BackGroundMoving*> strips;
};

// The body stands at height 1.5 and the ground's top is at 0, so a ray straight down travels 1.5,
// half of maxDistance.
ShadowCast* MakeShadow(float x) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({x, 1.5f, 0});
    body->AddComponent<MeshRenderer>()->SetSortingOrder(6);
    auto* skeleton = body->AddComponent<SkeletonAnimation>();
    GameObject* o = GameObject::Create("Shadow");
    // Kept inactive while the fields are set, so activation at the end finds the cast fully wired.
    o->SetActive(false);
    o->transform()->SetParent(body->transform(), false);
    auto* cast = o->AddComponent<ShadowCast>();
    cast->spriteR = o->AddComponent<SpriteRenderer>();
    cast->origin = body->transform();
    cast->ownerAnimation = skeleton;
    cast->maxDistance = 3;
    cast->standardDistance = 0.5f;
    cast->sizeAtMax = 1.6f;
    o->SetActive(true);
    return cast;
}

AlphaGroup* MakeGroup(float x) {
    GameObject* o = GameObject::Create("Group");
    o->transform()->SetPosition({x, 20, 0});
    o->AddComponent<SpriteRenderer>();
    // Starts at 1 because the group's own object already carries the first sprite; 19 children
    // make it 20.
    for (int i = 1; i < kSpritesPerGroup; ++i) {
        GameObject* c = GameObject::Create("Part");
        c->transform()->SetParent(o->transform(), false);
        c->AddComponent<SpriteRenderer>();
    }
    auto* group = o->AddComponent<AlphaGroup>();
    group->minAlpha = 0;
    group->blendTime = 1e-4f;  // slow enough to keep fading for the whole run
    return group;
}

BackGroundMoving* MakeStrip(float y) {
    GameObject* o = GameObject::Create("Strip");
    auto* strip = o->AddComponent<BackGroundMoving>();
    strip->speed = -2;
    auto sprite = std::make_shared<Sprite>();
    // 400 by 100 pixels at 100 pixels per unit is 4 by 1 units, so pieces placed at 0, 4 and 8
    // meet edge to edge. All three share the one sprite.
    sprite->rect = {0, 0, 400, 100};
    sprite->pixelsPerUnit = 100;
    for (int i = 0; i < 3; ++i) {
        GameObject* p = GameObject::Create("Piece");
        p->transform()->SetParent(o->transform(), false);
        p->transform()->SetPosition({4.f * i, y, 0});
        p->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        strip->objects.emplace_back(p);
    }
    return strip;
}

Scenery Build() {
    Engine::Reset();
    // Event lines (a strip wrapping) are not the steady state being measured.
    Log::SetConsoleEnabled(false);
    RegisterGameComponents();
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<StageLoader>();
    root->AddComponent<TavlinGame>();
    root->AddComponent<InputManager>();
    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag("Ground");
    // Centred at 50 and 200 wide, the box reaches from -50 to 150 and so lies under all the
    // shadows, which stand from 0 to 98.
    ground->transform()->SetPosition({50, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
    Scenery s;
    for (int i = 0; i < kShadows; ++i) s.shadows.push_back(MakeShadow(i * 2.f));
    for (int i = 0; i < kGroups; ++i) s.groups.push_back(MakeGroup(i * 2.f));
    for (int i = 0; i < kStrips; ++i) s.strips.push_back(MakeStrip(30.f + i));
    for (int i = 0; i < 5; ++i) Engine::Frame(Engine::kHeadlessFrame);
    // Fading is switched on only after the first frames, so these do not use up any of the fade.
    for (AlphaGroup* g : s.groups) g->interpolateDown = true;
    return s;
}

template <class Step>
void Measure(benchmark::State& state, int items, Step step) {
    for (int i = 0; i < 10; ++i) step();  // warm
    // Allocations are counted over the timed frames themselves and averaged, so a rare one shows
    // as a small fraction: 1 in 1,000 frames reads 0.001.
    long long allocsBefore = bench::allocations.load();
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        ++frames;
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    // 1,000 frames of 50 shadows in 8 ms give 8,000,000 / 1,000 / 50 = 160 ns per shadow.
    state.counters["ns_per_item"] = ns / static_cast<double>(frames) / items;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - allocsBefore) / static_cast<double>(frames);
}

void BM_Shadows(benchmark::State& state) {
    Scenery s = Build();
    Measure(state, kShadows, [&] {
        for (ShadowCast* c : s.shadows) c->Update();
    });
    Engine::Reset();
}
BENCHMARK(BM_Shadows);

// The same shadows placed by hand: one ray, a position, a scale and a colour each.
void BM_ShadowsDirect(benchmark::State& state) {
    Scenery s = Build();
    // One buffer serves every ray, so the hand-written version allocates nothing for its results.
    RaycastHit2D hits[ShadowCast::kHits];
    Measure(state, kShadows, [&] {
        for (ShadowCast* c : s.shadows) {
            const Vector3 o = c->origin->position();
            int n = Physics2D::RaycastAll({o.x, o.y}, {0, -1}, hits, 3);
            // Without a hit the buffer still holds an earlier ray's results, so hits[0] must not
            // be read.
            if (n == 0) continue;
            c->spriteR->transform()->SetPosition({hits[0].point.x, hits[0].point.y + 0.25f, 0});
            c->spriteR->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
            Color col = c->spriteR->color();
            // Opaque at distance 0 and clear at 3, the ray's length; from a height of 1.5 the
            // alpha is 0.5.
            col.a = 1 - hits[0].distance / 3;
            c->spriteR->SetColor(col);
        }
    });
    Engine::Reset();
}
BENCHMARK(BM_ShadowsDirect);

void BM_FadingGroups(benchmark::State& state) {
    Scenery s = Build();
    // Read from the built group instead of assumed, since the time is divided by it. The groups
    // are all built alike, so the first stands for the rest.
    const int entries = static_cast<int>(s.groups.front()->rends.size());
    Measure(state, kGroups * entries, [&] {
        for (AlphaGroup* g : s.groups) g->Update();
    });
    state.counters["entries_per_group"] = entries;
    Engine::Reset();
}
BENCHMARK(BM_FadingGroups);

// The same entries faded by hand.
void BM_FadingDirect(benchmark::State& state) {
    Scenery s = Build();
    const int entries = static_cast<int>(s.groups.front()->rends.size());
    // Uses the same 1e-4 rate as the groups' blendTime. At a frame of 0.02 s a step is 0.000002,
    // so going from 1 to 0 would take 500,000 steps.
    const float step = 1e-4f * Time::deltaTime();
    Measure(state, kGroups * entries, [&] {
        for (AlphaGroup* g : s.groups)
            for (const auto& r : g->rends) {
                Color c = r->color();
                c.a = Mathf::MoveTowards(c.a, 0, step);
                r->SetColor(c);
            }
    });
    Engine::Reset();
}
BENCHMARK(BM_FadingDirect);

void BM_Strips(benchmark::State& state) {
    Scenery s = Build();
    Measure(state, kStrips, [&] {
        for (BackGroundMoving* b : s.strips) b->Update();
    });
    Engine::Reset();
}
BENCHMARK(BM_Strips);

void BM_StripsDirect(benchmark::State& state) {
    Scenery s = Build();
    // The same speed as the strips' own, worked out once because no engine frame changes the delta
    // time during the loop.
    const float dx = -2 * Time::deltaTime();
    Measure(state, kStrips, [&] {
        // Moving the parent carries its three pieces along. There is no wrapping here, so the
        // strips simply drift left for as long as the run lasts.
        for (BackGroundMoving* b : s.strips) b->transform()->Translate({dx, 0, 0});
    });
    Engine::Reset();
}
BENCHMARK(BM_StripsDirect);

}  // namespace

BENCHMARK_MAIN();
