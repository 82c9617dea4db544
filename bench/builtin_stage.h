#pragma once
// A built-in stage as `tavlin --scene N` starts it (scene 0 first, then the stage directly),
// with the input under the benchmark's hand and the sound log kept full-sized.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_engine.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "game/tavlin_game.h"

namespace bench {

// The sound recorder keeps this many calls (the oldest go first), so the measured frames see
// it full, as a long run does, rather than growing towards its default cap.
inline constexpr std::size_t kSoundLogCalls = 1024;

inline void Frame() { engine::Engine::Frame(engine::Engine::kHeadlessFrame); }

// Loads stage `index` of the built-in data and runs 30 frames; the input backend it installs,
// or null when the data or a scene did not load.
inline engine::TestInputBackend* LoadBuiltInStage(int index, const std::string& persistentName) {
    using namespace engine;
    Engine::Reset();
    Log::SetConsoleEnabled(false);
    if (SoundRecorder* recorder = SoundEngine::recorder()) recorder->SetCapacity(kSoundLogCalls);
    const std::string data = std::string(TAVLIN_SOURCE_DIR) + "/data";
    const std::string persistent = (std::filesystem::temp_directory_path() / persistentName).string();
    std::filesystem::create_directories(persistent);
    Application::SetPersistentDataPath(persistent);
    Application::SetDataPath(data);
    if (!BuildSettings::Load(data)) return nullptr;
    Input::LoadAxes(data + "/input.json");
    auto backend = std::make_unique<TestInputBackend>();
    TestInputBackend* keys = backend.get();
    Input::SetBackend(std::move(backend));
    RegisterEngineComponents();
    tavlin::RegisterGameComponents();
    if (!SceneManager::LoadScene(0)) return nullptr;
    Frame();
    tavlin::TavlinGame::isMainMenu(false);
    tavlin::StageLoader::BeginStageLoad();
    if (!SceneManager::LoadScene(index)) return nullptr;
    Frame();
    if (tavlin::StageLoader* loader = tavlin::StageLoader::instance()) loader->EndDirectStart(index, 0);
    for (int i = 0; i < 30; ++i) Frame();
    return keys;
}

// Times the frames of the benchmark loop and counts the allocations of 300 more, `drive`
// setting the input before each frame: the counters "us_per_frame" and "allocs_per_frame".
// Needs bench/alloc_counter.h included before it.
template <class Drive>
void MeasureFrames(benchmark::State& state, Drive&& drive) {
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        drive();
        Frame();
        ++frames;
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["us_per_frame"] = us / static_cast<double>(frames);
    const long long before = allocations.load();
    constexpr int kCounted = 300;
    for (int i = 0; i < kCounted; ++i) {
        drive();
        Frame();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / kCounted;
}

// Puts the engine back as the benchmark found it.
inline void UnloadBuiltInStage() {
    engine::Input::SetBackend(nullptr);
    engine::Engine::Reset();
    if (engine::SoundRecorder* recorder = engine::SoundEngine::recorder())
        recorder->SetCapacity(engine::SoundRecorder::kDefaultCapacity);
}

}  // namespace bench
