#include "app/runner.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/prefs.h"
#include "engine/scene/build_settings.h"
#include "engine/sound/sound_engine.h"
#include "engine/scene/scene_manager.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"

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
    Application::SetHeadless(true);
    if (!BuildSettings::Load(options.dataDir)) return 1;
    Prefs::Load(persistent);
    Input::LoadAxes(options.dataDir + "/input.json");
    if (!options.inputFile.empty()) {
        auto scripted = ScriptedInputBackend::FromFile(options.inputFile);
        if (!scripted) return 1;
        Input::SetBackend(std::move(scripted));
    }
    if (options.logSound) SoundEngine::SetLogStream(&std::cout);
    RegisterGameComponents();
    // Scene 0 holds the persistent root; a stage asked for on the command line follows it.
    if (!SceneManager::LoadScene(0)) return 1;
    if (options.scene > 0) {
        Engine::Frame(Engine::kHeadlessFrame);
        if (!SceneManager::LoadScene(options.scene)) return 1;
        Engine::Frame(Engine::kHeadlessFrame);
        // Started directly there is no loading screen to dismiss: loading ends here.
        if (tavlin::StageLoader* loader = tavlin::StageLoader::instance()) {
            loader->OnLoadEnd.Raise();
            loader->OnLoadEnd.Clear();
        }
    }
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        Engine::Frame(Engine::kHeadlessFrame);
        if (Application::quitRequested()) break;
    }
    Engine::RequestQuit();
    Prefs::Save();
    Engine::Reset();
    return 0;
}

}  // namespace tavlin::app
