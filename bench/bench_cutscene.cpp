// Evaluating a keyed cutscene: 10 character tracks (five lines each, 40 keys per line), one of
// whose move lines follows a curve set of 3 x 200 keys instead of its keys, swept through its
// whole length a frame's time at a time. The targets carry no CutsceneComponent, so skeleton
// posing (the skeletons' own cost) stays out of the figure. Figures: microseconds per
// evaluation and heap allocations per evaluation in steady state.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "game/actions/cutscene/cutscene_data.h"

namespace {
using namespace engine;
using tavlin::CutsceneData;
using tavlin::Key;
using tavlin::KeyFactory;
using tavlin::KeyType;
using tavlin::Subtrack;
using tavlin::Track;

constexpr int kTracks = 10;
constexpr int kKeysPerLine = 40;
constexpr int kCurveKeys = 200;

CutsceneData* BuildCutscene() {
    auto* data = GameObject::Create("Cutscene")->AddComponent<CutsceneData>();
    const KeyType lines[] = {KeyType::Anim, KeyType::Move, KeyType::Event, KeyType::Audio, KeyType::ChatBubble};
    for (int t = 0; t < kTracks; ++t) {
        Track track;
        track.target = GameObject::Create("Target");
        for (KeyType type : lines) {
            Subtrack line(nullptr, type);
            for (int k = 0; k < kKeysPerLine; ++k) {
                Key key = KeyFactory::Create(type);
                // Listed out of time order, as authoring leaves them.
                const float start = static_cast<float>((k * 7) % kKeysPerLine) * 0.5f;
                key.MoveToTime(start, start + 0.4f);
                key.position = {start, static_cast<float>(t), 0};
                key.line = static_cast<int>(track.subtracks.size());
                line.keys.push_back(key);
            }
            track.subtracks.push_back(std::move(line));
        }
        data->savedTracks.push_back(std::move(track));
    }
    Subtrack& curved = data->savedTracks[0].subtracks[1];
    curved.useCurves = true;
    for (int k = 0; k < kCurveKeys; ++k) {
        const float time = static_cast<float>(k) * 0.1f;
        curved.curves->RecordPositionKeys(time, {time, time * 0.5f, 0});
    }
    data->InitReferences();
    data->GetEndTime(false);
    return data;
}

void BM_KeyedCutsceneEvaluate(benchmark::State& st) {
    Engine::Reset();
    CutsceneData* data = BuildCutscene();
    const float end = data->GetEndTime(true);
    float t = 0;
    auto step = [&] {
        data->Evaluate(t);
        t += 1.f / 60;
        if (t > end) t = 0;
    };
    for (int i = 0; i < 2000; ++i) step();  // every key activated once
    const long long before = bench::allocations.load();
    long long evaluations = 0;
    for (auto _ : st) {
        step();
        ++evaluations;
    }
    st.counters["allocs_per_eval"] =
        evaluations ? static_cast<double>(bench::allocations.load() - before) / static_cast<double>(evaluations) : 0;
    st.SetItemsProcessed(evaluations);
    Engine::Reset();
}
BENCHMARK(BM_KeyedCutsceneEvaluate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
