#include "app/runner.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/window.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input_backend.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"
#include "engine/io/prefs.h"
#include "engine/math/random.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_player.h"
#include "game/audio/music_emiter.h"
#include "game/tavlin_game.h"
#include "game/registration.h"
#include "game/save/baseline_saves.h"
#include "game/ui/start_game.h"
#include "game/stage/stage_loader.h"

namespace tavlin::app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

// Logs what stopped the run; 0, the code of a run stopped so.
int StoppedBySignal() {
    engine::Log::Info(std::string("Stopped by ") + (stopSignal == SIGINT ? "Ctrl-C" : "SIGTERM"));
    return 0;
}

// Ctrl-C and SIGTERM end the run after the current frame, through the same teardown as
// every other end; no quit rule can refuse them.
void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string DefaultPersistentDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tavlin";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tavlin";
    return ".tavlin";
}

void LeaveTitle() {
    tavlin::TavlinGame::isMainMenu(false);
    for (tavlin::StartGame* title : engine::FindObjectsOfType<tavlin::StartGame>()) title->LeaveForStage();
}

// The stage from its start until its children play, then posed and saved at its checkpoints.
int SaveBaselines(const RunOptions& options, tavlin::StageLoader* loader) {
    using namespace engine;
    if (!loader || options.scene < 2) {
        Log::Error("--save-baseline: scene " + std::to_string(options.scene) + " is not a stage");
        return 2;
    }
    loader->EndDirectStart(options.scene, 0);
    constexpr int kMaxSettleFrames = 300;
    for (int frame = 0; frame < kMaxSettleFrames && !tavlin::TavlinGame::gameplayReady(); ++frame)
        Engine::Frame(Engine::kHeadlessFrame);
    // One more frame: the children have taken their first states.
    Engine::Frame(Engine::kHeadlessFrame);
    return tavlin::WriteBaselineSaves(options.checkpoint) > 0 ? 0 : 1;
}

// What a run has set up, so that every way out tears down the same things.
struct Session {
    Window window;
    bool windowed = false;
    bool prefsLoaded = false;
    bool engineStarted = false;
    bool recording = false;
};

int Play(const RunOptions& options, Session& session) {
    using namespace engine;
    std::string persistent = options.persistentDir.empty() ? DefaultPersistentDir() : options.persistentDir;
    std::error_code ec;
    std::filesystem::create_directories(persistent, ec);
    if (ec) {
        Log::Error(persistent + ": cannot create the persistent data folder: " + ec.message());
        return 1;
    }
    if (int removed = Files::RemoveStaleTemporaries(persistent))
        Log::Info(persistent + ": removed " + std::to_string(removed) + " temporary file(s) left by an earlier run");
    Application::SetPersistentDataPath(persistent);
    Application::SetDataPath(options.dataDir);
    if (!BuildSettings::Load(options.dataDir)) return 1;
    if (options.scene >= BuildSettings::sceneCount()) {
        Log::Error("--scene " + std::to_string(options.scene) + ": " + options.dataDir + "/build.json has scenes 0 to " +
                   std::to_string(BuildSettings::sceneCount() - 1));
        return 2;
    }
    session.windowed = !options.headless && !options.saveBaseline && session.window.Open(1280, 720, "Tavlin");
    Application::SetHeadless(!session.windowed);
    if (session.windowed) {
        // Only headless runs repeat themselves exactly.
        Random::SeedFromClock();
        Guid::SeedFromClock();
    } else if (!options.screenshot.empty()) {
        session.window.OpenOffscreen(1920, 1080);
    }
    InstallStopSignals();
    Prefs::Load(persistent);
    session.prefsLoaded = true;
    // A stop during a slow start (a large settings file or scene) ends the run before its first frame.
    if (stopSignal) return StoppedBySignal();
    Input::LoadAxes(options.dataDir + "/input.json");
    if (!options.inputFile.empty()) {
        auto scripted = ScriptedInputBackend::FromFile(options.inputFile);
        if (!scripted) return 1;
        Input::SetBackend(std::move(scripted));
    } else if (session.windowed) {
        Input::SetBackend(std::make_unique<SdlInputBackend>());
    }
    if (options.logSound) {
        SoundEngine::SetLogStream(&std::cout);
        AudioSource::SetLogStream(&std::cout);
    }
    // Without --log-sound nothing reads the sound calls: none are kept.
    SoundEngine::KeepLog(options.logSound);
    // What the game posts is heard: through the device in a window, and in the recording.
    SoundEngine::SetOutput(std::make_unique<SoundPlayer>());
    if (session.windowed) AudioOutput::OpenDevice();
    else AudioOutput::RunSilent("headless run");
    if (!options.recordAudio.empty()) {
        if (!AudioOutput::StartRecording(options.recordAudio)) return 1;
        session.recording = true;
    }
    RegisterEngineComponents();
    RegisterGameComponents();
    session.engineStarted = true;
    // Scene 0 holds the persistent root; a stage asked for on the command line follows it.
    if (!SceneManager::LoadScene(0)) return 1;
    if (stopSignal) return StoppedBySignal();
    if (options.scene > 0) {
        Engine::Frame(Engine::kHeadlessFrame);
        // Leaving the title as its buttons would, and its music as a load does.
        LeaveTitle();
        tavlin::MusicEmiter::StopMainMenuMusic();
        tavlin::StageLoader::BeginStageLoad();
        if (!SceneManager::LoadScene(options.scene)) return 1;
        Engine::Frame(Engine::kHeadlessFrame);
        // Started directly there is no loading screen to dismiss: loading ends here, after the
        // checkpoint asked for is restored, as a full load would.
        tavlin::StageLoader* loader = tavlin::StageLoader::instance();
        if (options.saveBaseline) return SaveBaselines(options, loader);
        if (loader && options.scene >= 2) loader->EndDirectStart(options.scene, options.checkpoint);
    } else if (options.newGame) {
        Engine::Frame(Engine::kHeadlessFrame);
        tavlin::TavlinGame::isMainMenu(false);
        // What the title's new game does: progress starts over at the first stage.
        if (tavlin::StageLoader* loader = tavlin::StageLoader::instance()) {
            loader->maxLevelIdx = 0;
            loader->maxCheckpoint = 0;
            loader->LoadStageAtCheck(2, 0, true);
        }
    }
    Window& window = session.window;
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (stopSignal) break;
        if (session.windowed && !window.PumpEvents()) break;
        Engine::Frame(session.windowed ? window.Pace() : Engine::kHeadlessFrame);
        if (session.windowed) {
            window.Render();
            window.Present();
        }
        if (Application::quitRequested()) break;
    }
    if (stopSignal) StoppedBySignal();
    if (!options.screenshot.empty()) {
        if (!session.windowed) window.Render();
        if (!window.Screenshot(options.screenshot)) return 1;
    }
    return 0;
}

// The one way out: the game hears it is quitting, the settings are saved, every object is
// destroyed while the engine's services still exist.
int Finish(Session& session, int code) {
    using namespace engine;
    if (session.engineStarted && !Engine::quitting()) Engine::RequestQuit();
    Input::SetBackend(nullptr);
    if (session.recording && !AudioOutput::StopRecording()) {
        Log::Error("The audio recording could not be written");
        if (code == 0) code = 1;
    }
    if (session.prefsLoaded && !Prefs::Save()) {
        Log::Error("The settings could not be saved");
        if (code == 0) code = 1;
    }
    Engine::Reset();
    SoundEngine::SetOutput(nullptr);
    AudioOutput::CloseDevice();
    session.window.Close();
    return code;
}

}  // namespace

int Run(const RunOptions& options) {
    // Ctrl-C is ours to handle, not turned into a window-close event the game may refuse.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Session session;
    int code = Play(options, session);
    return Finish(session, code);
}

}  // namespace tavlin::app
