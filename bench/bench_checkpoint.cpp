// Checkpoints: the gameplay save of stages with 250 to 16,000 saveable objects and the restore of
// one with 1,000 (each object a kinematic body with a collider and a counting action: five
// records). Figures: milliseconds
// per save (gathering, the JSON text and the atomic writes of both files) and per restore
// (reading the file and applying every record, beyond the cost of a plain frame), and the
// ratio of a save to dumping the same two documents with nlohmann and writing them the same
// way (target at most 1.5 at every size, so flat per object); the same ratio without the file
// writes (text only).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/register_engine.h"
#include "engine/scene/scene_data.h"
#include "game/registration.h"
#include "game/save/assign_ids.h"
#include "game/save/checkpoint_data.h"
#include "game/scripting/gameplay_action.h"

namespace {
using namespace engine;
using tavlin::CheckpointData;

constexpr int kRestoreObjects = 1000;

struct Stage {
    std::string folder;
    CheckpointData* checkpoint = nullptr;
};

Stage MakeStage(int count) {
    Engine::Reset();
    RegisterEngineComponents();
    tavlin::RegisterGameComponents();
    Log::SetConsoleLevel(LogType::Error);
    Stage stage;
    stage.folder = (std::filesystem::temp_directory_path() / "tavlin_bench_checkpoint").string();
    std::filesystem::remove_all(stage.folder);
    std::filesystem::create_directories(stage.folder);
    Application::SetPersistentDataPath(stage.folder);
    ordered_json scene = {{"name", "bench"}, {"objects", ordered_json::array()}};
    auto& objects = scene["objects"];
    objects.push_back({{"name", "Table"}, {"components", {{{"type", "ReferenceTable"}}}}});
    objects.push_back({{"id", "level"}, {"name", "Level"}});
    for (int i = 0; i < count; ++i) {
        objects.push_back({{"name", "Crate" + std::to_string(i)},
                           {"parent", "level"},
                           {"transform", {{"position", {i * 0.5, 1.25, 0}}}},
                           {"components",
                            {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
                             {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}}}},
                             {{"type", "GameplayAction"}, {"fields", {{"tag", "count"}}}}}}});
    }
    objects.push_back({{"name", "Checkpoint"},
                       {"components",
                        {{{"type", "CheckpointData"},
                          {"fields", {{"checkpointID", 1}, {"saveFileName", "bench_"},
                                      {"generatedAtRuntime", {{{"$ref", "level"}}}}}}}}}});
    tavlin::AssignIds(scene, "bench.json");
    auto data = SceneData::Parse(DumpJson(scene), "bench.json");
    BuildScene(*data);
    Engine::Frame(Engine::kHeadlessFrame);
    stage.checkpoint = FindObjectOfType<CheckpointData>();
    for (auto* action : FindObjectsOfType<tavlin::GameplayAction>()) action->timesUsed = 3;
    return stage;
}

double Ms(std::chrono::steady_clock::time_point start, long long n) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(n);
}

void BM_SaveAndItsNlohmannBaseline(benchmark::State& state) {
    Stage stage = MakeStage(static_cast<int>(state.range(0)));
    CheckpointData* cp = stage.checkpoint;
    cp->SaveWhileGameplay();  // warm, and the document the baseline writes
    // The same two files: the run-time one with the objects and the empty permanent one.
    std::string file = cp->GetGeneratedSaveFileName();
    std::string permanentFile = cp->GetPersistentSaveFileName();
    ordered_json document = ordered_json::parse(*Files::ReadAllText(file));
    ordered_json permanent = ordered_json::parse(*Files::ReadAllText(permanentFile));

    long long saves = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        cp->SaveWhileGameplay();
        ++saves;
    }
    double msSave = Ms(start, saves);

    long long writes = 0;
    start = std::chrono::steady_clock::now();
    while (writes < saves) {
        Files::WriteAllText(permanentFile + ".nlohmann", permanent.dump());
        Files::WriteAllText(file + ".nlohmann", document.dump());
        ++writes;
    }
    double msBaseline = Ms(start, writes);
    // The texts alone: gathering and writing the records against nlohmann dumping the documents.
    long long texts = 0;
    size_t bytes = 0;
    start = std::chrono::steady_clock::now();
    while (texts < saves) {
        CheckpointData::SaveData data;
        for (const auto& root : cp->generatedAtRuntime) CheckpointData::Gather(root.get(), data.generatedParams.emplace_back());
        bytes += tavlin::RecordText(data).size();
        ++texts;
    }
    double msText = Ms(start, texts);
    long long dumps = 0;
    start = std::chrono::steady_clock::now();
    while (dumps < saves) {
        bytes += document.dump().size();
        ++dumps;
    }
    double msDump = Ms(start, dumps);
    benchmark::DoNotOptimize(bytes);
    state.counters["ms_save_text"] = msText;
    state.counters["ms_nlohmann_dump"] = msDump;
    state.counters["text_to_nlohmann"] = msText / msDump;
    state.counters["ms_per_save"] = msSave;
    state.counters["ms_nlohmann_write"] = msBaseline;
    state.counters["save_to_nlohmann"] = msSave / msBaseline;
    state.counters["file_kB"] = static_cast<double>(Files::Length(file)) / 1024.0;
    Engine::Reset();
    std::filesystem::remove_all(stage.folder);
}
BENCHMARK(BM_SaveAndItsNlohmannBaseline)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
    Stage stage = MakeStage(kRestoreObjects);
    CheckpointData* cp = stage.checkpoint;
    cp->SaveWhileGameplay();
    constexpr int kFrames = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) Engine::Frame(Engine::kHeadlessFrame);
    double msFrame = Ms(start, kFrames);

    long long restores = 0;
    start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        cp->RestoreData();
        Engine::Frame(Engine::kHeadlessFrame);  // the records are applied at the end of it
        ++restores;
    }
    double msRestoreFrame = Ms(start, restores);
    state.counters["ms_per_restore"] = msRestoreFrame - msFrame;
    state.counters["ms_plain_frame"] = msFrame;
    Engine::Reset();
    std::filesystem::remove_all(stage.folder);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
