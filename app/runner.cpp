#include "app/runner.h"

#include <memory>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input_backend.h"
#include "engine/io/guid.h"
#include "engine/math/random.h"
#include "engine/register_engine.h"
#include "engine/io/prefs.h"
#include "engine/scene/build_settings.h"
#include "engine/sound/sound_engine.h"
#include "engine/scene/scene_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "app/window.h"

namespace tavlin::app {
namespace {
std::string DefaultPersistentDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tavlin";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tavlin";
    return ".tavlin";
}
}  // namespace

int Run(const RunOptions& options) {
    using namespace engine;
    std::string persistent = options.persistentDir.empty() ? DefaultPersistentDir() : options.persistentDir;
    std::error_code ec;
    std::filesystem::create_directories(persistent, ec);
    if (ec) {
        Log::Error(persistent + ": cannot create the persistent data folder: " + ec.message());
        return 1;
    }
    Application::SetPersistentDataPath(persistent);
    Application::SetDataPath(options.dataDir);
    if (!BuildSettings::Load(options.dataDir)) return 1;
    Window window;
    bool windowed = !options.headless && window.Open(1280, 720, "Tavlin");
    Application::SetHeadless(!windowed);
    if (windowed) {
        // Only headless runs repeat themselves exactly.
        Random::SeedFromClock();
        Guid::SeedFromClock();
    } else if (!options.screenshot.empty()) {
        window.OpenOffscreen(1920, 1080);
    }
    Prefs::Load(persistent);
    Input::LoadAxes(options.dataDir + "/input.json");
    if (!options.inputFile.empty()) {
        auto scripted = ScriptedInputBackend::FromFile(options.inputFile);
        if (!scripted) return 1;
        Input::SetBackend(std::move(scripted));
    } else if (windowed) {
        Input::SetBackend(std::make_unique<SdlInputBackend>());
    }
    if (options.logSound) SoundEngine::SetLogStream(&std::cout);
    RegisterEngineComponents();
    RegisterGameComponents();
    // Scene 0 holds the persistent root; a stage asked for on the command line follows it.
    if (!SceneManager::LoadScene(0)) return 1;
    if (options.scene > 0) {
        Engine::Frame(Engine::kHeadlessFrame);
        tavlin::StageLoader::BeginStageLoad();
        if (!SceneManager::LoadScene(options.scene)) return 1;
        Engine::Frame(Engine::kHeadlessFrame);
        // Started directly there is no loading screen to dismiss: loading ends here, after the
        // checkpoint asked for is restored, as a full load would.
        tavlin::StageLoader* loader = tavlin::StageLoader::instance();
        if (loader && options.scene >= 2) loader->EndDirectStart(options.scene, options.checkpoint);
    } else if (options.newGame) {
        Engine::Frame(Engine::kHeadlessFrame);
        // What the title's new game does: progress starts over at the first stage.
        if (tavlin::StageLoader* loader = tavlin::StageLoader::instance()) {
            loader->maxLevelIdx = 0;
            loader->maxCheckpoint = 0;
            loader->LoadStageAtCheck(2, 0, true);
        }
    }
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (windowed && !window.PumpEvents()) break;
        Engine::Frame(windowed ? window.Pace() : Engine::kHeadlessFrame);
        if (windowed) {
            window.Render();
            window.Present();
        }
        if (Application::quitRequested()) break;
    }
    if (!options.screenshot.empty()) {
        if (!windowed) window.Render();
        if (!window.Screenshot(options.screenshot)) return 1;
    }
    Engine::RequestQuit();
    Input::SetBackend(nullptr);
    Prefs::Save();
    Engine::Reset();
    return 0;
}

}  // namespace tavlin::app
