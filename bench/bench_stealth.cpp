// Guards chasing and searching: 20 aggressive policemen as the stages build them, ten on each
// side of the two children and all with both children in sight. A rail on each side (a blocker
// they see under) stops them short of the children and their arrest ranges are empty, so
// each runs at the nearer child, is stopped, searches, sees the child again at once and chases
// again: every guard switches between the chase and the search every frame or two, which is
// the reaction states' steady state at its busiest. Beside it the same 20 bodies with no mind.
// Reports the cost per guard per frame, the allocations per frame, the share of frames that
// allocate nothing, the state switches per frame and how many guards chase and search.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/guard_scene.h"
#include "game/enemies/ai_state_chase.h"
#include "game/enemies/ai_state_search.h"
#include "game/enemies/enemy_controller.h"

namespace {
using namespace engine;
using namespace tavlin;
using bench::Num;

constexpr int kGuards = 20;

std::string StealthGuard(int i, bool withAi) {
    const bool left = i < kGuards / 2;
    const int rank = left ? i : i - kGuards / 2;
    const float x = left ? -4.f - 0.5f * static_cast<float>(rank) : 5.f + 0.5f * static_cast<float>(rank);
    const std::string g = "s" + std::to_string(i);
    std::string body = bench::GuardBody(g, "Guard" + std::to_string(i), x, left);
    if (!withAi) return body + "]}";
    return body + bench::GuardMind(g, R"({"seeingRange": {"x": 0, "y": 0, "width": 12, "height": 2},
          "hearingRange": {"x": -3, "y": 0, "width": 6, "height": 2}, "closeRange": {"x": 0, "y": 0, "width": 0, "height": 0},
          "detectRange": {"x": 0, "y": 0, "width": 0, "height": 0}})",
                                   R"(,
        {"type": "AI_PermanentBehaviour", "fields": {"BehaveLike": 1, "agressive": true}})") + "]}";
}

// A rail from 0.5 to 3 above the ground: it stops a guard's walk, and his sight, cast at his
// feet, passes under it.
std::string Rail(float x) {
    return R"({"name": "Rail", "tag": "Block", "layer": 16, "transform": {"position": [)" + Num(x) +
           R"(, 1.75, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [0.4, 2.5], "isTrigger": true}}]})";
}

void BM_ChaseAndSearch(benchmark::State& st) {
    const bool minds = st.range(0) != 0;
    std::string objects = bench::GroundObject(0, 60) + "," + Rail(-2) + "," + Rail(3);
    for (int i = 0; i < kGuards; ++i) objects += "," + StealthGuard(i, minds);
    objects += "," + bench::ChildObject("Boy", 0, 0) + "," + bench::ChildObject("Girl", 1, 1);
    if (!bench::BuildGuardScene(st, objects)) return;
    std::vector<EnemyController*> guards;
    long long switches = 0;
    if (minds) {
        for (int i = 0; i < kGuards; ++i) {
            EnemyController* e = GameObject::Find("Guard" + std::to_string(i))->GetComponent<EnemyController>();
            guards.push_back(e);
        }
    }
    // Past the surprise and the first runs at the walls; then the machines are counted.
    bench::MeasureGuardFrames(st, kGuards, 120, [&] {
        if (!guards.empty() && switches == 0 && guards.front()->stateMachine) {
            for (EnemyController* e : guards)
                e->stateMachine->OnStateChange.Subscribe([&switches](const StatePtr<EnemyController>&) { ++switches; });
            switches = 1;
        }
    });
    int chasing = 0, searching = 0;
    for (EnemyController* e : guards) {
        const State<EnemyController>* s = e->stateMachine ? e->stateMachine->currentMachineState().get() : nullptr;
        chasing += dynamic_cast<const AI_State_Chase*>(s) ? 1 : 0;
        searching += dynamic_cast<const AI_State_Search*>(s) ? 1 : 0;
    }
    st.counters["chasing"] = chasing;
    st.counters["searching"] = searching;
    st.counters["switches"] = static_cast<double>(switches);
    Engine::Reset();
    Log::SetConsoleEnabled(true);
}
// 0: the bodies alone; 1: the guards.
BENCHMARK(BM_ChaseAndSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
