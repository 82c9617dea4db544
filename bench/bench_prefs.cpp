// Settings files of 1,000, 20,000 and 200,000 keys. Figures: nanoseconds per key of a load
// (read and parse the file, fill memory) and of a save after one change (build the document,
// write the file atomically), which should stay flat within 1.5x from the smallest size to the
// largest; and the first start of the game on such a file (load, then the key bindings' store
// and save), whose 200,000-key figure should stay under 2 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "game/input/input_key_data.h"

namespace {
using engine::Prefs;

std::string PrefsBenchFolder(int keys) {
    // Named for this run too: two runs at once on one machine must not share a folder.
    auto folder = std::filesystem::temp_directory_path() /
                  ("tavlin_bench_prefs_" + std::to_string(getpid()) + "_" + std::to_string(keys));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Prefs::Reset();
    Prefs::Load(folder.string());
    for (int i = 0; i < keys; ++i) {
        std::string key = "key_" + std::to_string(i);
        switch (i % 3) {
            case 0: Prefs::SetInt(key, i); break;
            case 1: Prefs::SetFloat(key, static_cast<float>(i) * 0.25f); break;
            default: Prefs::SetString(key, "value " + std::to_string(i)); break;
        }
    }
    Prefs::Save();
    return folder.string();
}

void PrefsPerKey(benchmark::State& state, int keys) {
    state.counters["ns_per_key"] =
        benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_PrefsLoad(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    const int keys = static_cast<int>(state.range(0));
    std::string folder = PrefsBenchFolder(keys);
    for (auto _ : state) {
        Prefs::Load(folder);
        benchmark::DoNotOptimize(Prefs::HasKey("key_0"));
    }
    PrefsPerKey(state, keys);
    Prefs::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsLoad)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_PrefsSave(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    const int keys = static_cast<int>(state.range(0));
    std::string folder = PrefsBenchFolder(keys);
    int round = 0;
    for (auto _ : state) {
        Prefs::SetInt("key_0", ++round);  // a change, so that the save writes
        if (!Prefs::Save()) state.SkipWithError("save failed");
    }
    PrefsPerKey(state, keys);
    Prefs::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSave)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// What a start does with the settings: read them, then store the key bindings and save.
void BM_PrefsFirstStart(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    const int keys = static_cast<int>(state.range(0));
    std::string folder = PrefsBenchFolder(keys);
    std::string file = Prefs::filePath();
    auto original = engine::Files::ReadAllText(file);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Files::WriteAllText(file, *original);  // no bindings stored yet
        state.ResumeTiming();
        Prefs::Load(folder);
        tavlin::InputKeyData data;
        data.Init();
    }
    state.counters["s_per_start"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
    Prefs::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsFirstStart)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
