#include "game/stage/stage_loader.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/core/tavlin_game.h"
#include "game/scripting/trigger_events_dispatcher.h"
#include "game/ui/canvas_switcher.h"

namespace tavlin {

bool StageLoader::isLoading() {
    StageLoader* loader = instance();
    if (!loader) {
        engine::Log::Error("Instance was null");
        return true;
    }
    return loader->isLoading_;
}

void StageLoader::isLoading(bool value) {
    StageLoader* loader = instance();
    if (!loader) return;
    loader->isLoading_ = value;
    TavlinGame::RecalculateGameplayReady();
}

void StageLoader::isInitializing(bool value) {
    EnsureResetHook();
    isInitializing_ = value;
    TavlinGame::RecalculateGameplayReady();
}

void StageLoader::ResetStatics() {
    instance_ = nullptr;
    isInitializing_ = false;
    loadedFromCheckpoint_ = false;
    persistentPath_.clear();
}

void StageLoader::EnsureResetHook() {
    static const bool added = [] {
        engine::Engine::AddResetHook("StageLoader", &StageLoader::ResetStatics);
        return true;
    }();
    (void)added;
}

void StageLoader::BeginStageLoad() { TriggerEventsDispatcher::NullyfiyEvents(); }

void StageLoader::Awake() {
    EnsureResetHook();
    persistentPath_ = engine::Application::persistentDataPath();
    if (instance()) {
        // Only the component goes; its object may carry other parts of a second root.
        engine::Destroy(this);
        return;
    }
    instance_ = this;
}

void StageLoader::Start() {
    if (instance() != this) return;
    canvasSwitcher = GetComponentInChildren<CanvasSwitcher>();
    engine::Application::SetTargetFrameRate(30);
}

void StageLoader::LoadStageAtCheck(int stage, int key, bool deleteSaves) {
    engine::Log::Info("Loading stage " + std::to_string(stage) + " at checkpoint " + std::to_string(key) +
                      (deleteSaves ? " (run-time saves deleted)" : ""));
    currentLevelIdx_ = stage;
    currentCheckpoint_ = key;
    isLoading(true);
    BeginStageLoad();
    StartRoutine(LoadStageRoutine(stage));
}

engine::Routine StageLoader::LoadStageRoutine(int stage) {
    auto op = engine::SceneManager::LoadSceneAsync(stage);
    while (!op->isDone()) co_await engine::WaitForNextFrame{};
    isLoading(false);
    // The scene manager has logged why; play goes on where it was.
    if (op->failed()) co_return;
    OnLoadEnd.Raise();
    OnLoadEnd.Clear();
}

}  // namespace tavlin
