// Rail queries: the nearest rail node by the k-d tree against a plain scan over 10 to 10,000
// nodes, and the whole rail point (node and segments). Figures: nanoseconds per query and heap
// allocations per query (the counter "allocs/query").
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/math/random.h"
#include "game/camera/follow/kd_tree.h"

namespace {
using engine::Vector3;

// A winding rail of n nodes and a set of query points around it.
struct RailsFixture {
    std::vector<Vector3> nodes, queries;
    explicit RailsFixture(int n) {
        engine::Random::InitState(11);
        Vector3 p{};
        for (int i = 0; i < n; ++i) {
            p.x += engine::Random::Range(0.5f, 2.f);
            p.y = 5 * std::sin(p.x / 20);
            nodes.push_back(p);
        }
        // Targets near the rail, as a camera's targets walk along it.
        for (int i = 0; i < 1024; ++i) {
            const Vector3 at = nodes[engine::Random::Range(0, n)];
            queries.push_back(at + Vector3{engine::Random::Range(-3.f, 3.f), engine::Random::Range(-3.f, 3.f), 0});
        }
    }
};

int RailsLinearNearest(const std::vector<Vector3>& nodes, Vector3 q) {
    int best = 0;
    float bestD = (nodes[0] - q).sqrMagnitude();
    for (int i = 1; i < static_cast<int>(nodes.size()); ++i)
        if (const float d = (nodes[i] - q).sqrMagnitude(); d < bestD) {
            bestD = d;
            best = i;
        }
    return best;
}

void BM_RailsKDTree(benchmark::State& state) {
    RailsFixture f(static_cast<int>(state.range(0)));
    tavlin::KDTree tree(f.nodes);
    size_t i = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(tree.FindNearest(f.queries[i++ & 1023]));
    state.counters["allocs/query"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
}

void BM_RailsLinearScan(benchmark::State& state) {
    RailsFixture f(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RailsLinearNearest(f.nodes, f.queries[i++ & 1023]));
}

BENCHMARK(BM_RailsKDTree)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RailsLinearScan)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
