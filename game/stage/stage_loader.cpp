/*
 * Decides whether a scene change may run and starts it, and keeps the state around it: the current
 * stage and checkpoint, the progress record and the flags behind the gameplay gate. Awake claims
 * the single instance and reads the progress file before Start looks for the canvases.
 * LoadStageAtCheck and GoToCredits refuse while loadRunning_ is set, then hand a routine to
 * StartFlow, which marks it running and numbers it. EndDirectStart takes a scene that is already
 * active and raises the same load-end event without a flow.
 */
#include "game/stage/stage_loader.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/resources.h"
#include "game/tavlin_game.h"
#include "game/input/mobile_input.h"
#include "game/save/checkpoint_data.h"
#include "game/scripting/trigger_events_dispatcher.h"
#include "game/stage/copy_dir.h"
#include "game/stage/loading_canvas.h"
#include "game/ui/canvas_switcher.h"
#include "game/hud/ending_effect_controller.h"
#include "game/stage/intro_data.h"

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
    // The flag is static and can be set with no loader awake, so the hook that clears it is
    // ensured here as well as in Awake.
    EnsureResetHook();
    isInitializing_ = value;
    TavlinGame::RecalculateGameplayReady();
}

void StageLoader::ResetStatics() {
    instance_ = nullptr;
    isInitializing_ = false;
    loadedFromCheckpoint_ = false;
    persistentPath_.clear();
    progressFileKept_ = false;
}

void StageLoader::EnsureResetHook() {
    // The initialiser of a function's static runs once, so repeated calls add a single hook.
    static const bool added = [] {
        engine::Engine::AddResetHook("StageLoader", &StageLoader::ResetStatics);
        return true;
    }();
    (void)added;
}

void StageLoader::BeginStageLoad() { TriggerEventsDispatcher::NullyfiyEvents(); }

EndingEffectController* StageLoader::endingEffect() const { return endingEffectControler.get(); }

namespace {
// The folders below the loader find it through StageFlow from the first frame on.
[[maybe_unused]] const bool kStageLoaderFlowSource = [] {
    // A function is passed instead of a pointer because no loader exists yet; instance() is asked
    // when the function is called.
    StageFlow::SetSource([]() -> StageFlow* { return StageLoader::instance(); });
    return true;
}();
}  // namespace

void StageLoader::Awake() {
    EnsureResetHook();
    // LoadData below builds the file's path from this, so it has to be set first.
    persistentPath_ = engine::Application::persistentDataPath();
    if (instance()) {
        // Only the component goes; its object may carry other parts of a second root.
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    saveData = LoadData();
    maxCheckpoint = saveData.lastCheckpoint;
    maxLevelIdx = saveData.lastStage;
    engine::Log::Info("Loaded continue data from file stage:" + std::to_string(maxLevelIdx) + ", load" +
                      std::to_string(maxCheckpoint));
}

void StageLoader::Start() {
    // Keeps a loader that lost out in Awake from adding an EndingEffectController or touching the
    // frame rate.
    if (instance() != this) return;
    canvasSwitcher = GetComponentInChildren<CanvasSwitcher>();
    loadingCanvas = GetComponentInChildren<LoadingCanvas>();
    if (LoadingCanvas* canvas = GetComponentInChildren<LoadingCanvas>(true)) pressAnything = canvas->pressAnything;
    endingEffectControler = gameObject()->AddComponent<EndingEffectController>();
    if (!introOutroList.empty()) intros_ = engine::Resources::Load<IntroOutroList>(introOutroList, "IntroOutroList");
    engine::Application::SetTargetFrameRate(30);
}

void StageLoader::FinishInitializing() {
    TavlinGame::restoringCheckpoint(false);
    if (CanvasSwitcher* switcher = canvasSwitcher.get()) switcher->DisableAllCanvas();
    isInitializing(false);
}

void StageLoader::StartFlow(engine::Routine flow) {
    // A finished load still waiting to close its canvases is closed now.
    if (isInitializing_) FinishInitializing();
    loadRunning_ = true;
    // Must come before StartRoutine, since the flow copies flowId_ as its own number. If flow 4
    // starts while flow 3 waits out its last frame, flow 3 sees 4 instead of 3 and leaves
    // loadRunning_ alone.
    ++flowId_;
    StartRoutine(std::move(flow));
}

void StageLoader::LoadStageAtCheck(int nr, int key, bool deleteSaves) {
    if (loadRunning_) {
        engine::Log::Error("Load of stage " + std::to_string(nr) + " refused: the load of stage " +
                           std::to_string(currentLevelIdx_) + " is still running");
        return;
    }
    engine::Log::Info("Loading stage " + std::to_string(nr) + " at checkpoint " + std::to_string(key) +
                      (deleteSaves ? " (run-time saves deleted)" : ""));
    currentLevelIdx_ = nr;
    currentCheckpoint_ = key;
    // Done before the flow starts, so a restore at the end of this load finds no run-time files
    // from the earlier run.
    if (deleteSaves) ResetLocalData();
    if (nr == 0 || nr == 1)
        StartFlow(LoadStage(nr));
    else
        StartFlow(WrapWithLoadingScreen(nr, key));
}

void StageLoader::GoToCredits() {
    if (loadRunning_) {
        engine::Log::Error("Credits refused: the load of stage " + std::to_string(currentLevelIdx_) +
                           " is still running");
        return;
    }
    // With 12 scenes in the build list this is index 11; currentLevelIdx_ takes that number only
    // in AtNinetyPercent.
    StartFlow(WrapWithLoadingScreen(engine::BuildSettings::sceneCount() - 1, 0));
}

void StageLoader::QuitGameWithSave() {
    // The loader is a parameter, not a capture: a coroutine copies its parameters into its frame,
    // while captures would die with the temporary lambda at the end of this statement.
    StartRoutine([](StageLoader* self) -> engine::Routine {
        co_await self->SavetheData();
        if (TavlinGame* root = TavlinGame::instance()) root->QuitApp();
    }(this));
}

void StageLoader::ResetLocalData() {
    const std::string folder = CheckpointData::generatedSaveDirectory();
    if (engine::Files::DirectoryExists(folder)) CopyDir::DeleteAll(folder);
}

void StageLoader::RaiseLoadEnd() {
    if (!OnLoadEnd.empty()) {
        engine::Log::Error("Load end event");
        // One failing subscriber must not keep the later ones (the stage start among them)
        // from hearing that loading has ended.
        OnLoadEnd.RaiseGuarded([](const char* what) { engine::Log::Error(std::string("On load crapped with ") + what); });
    }
    if (MobileInput* touch = MobileInput::Instance()) touch->OnLoadEndHandler();
    OnLoadEnd.Clear();
}

void StageLoader::EndDirectStart(int stage, int key) {
    currentLevelIdx_ = stage;
    RecordFirstVisit(stage);
    // Set after RecordFirstVisit, which zeroes currentCheckpoint_ on a first visit. Starting in
    // stage 4 at key 2 with stage 3 as the highest would otherwise leave 0 here.
    currentCheckpoint_ = key;
    if (key > 0) RestoreCheckpointStatus(key);
    RaiseLoadEnd();
}

void StageLoader::RecordFirstVisit(int stage) {
    // With maxLevelIdx at 5, stage 5 or lower returns here and the file is not written; stage 6
    // goes on.
    if (!RaiseHighest(stage)) return;
    saveData = GatherData();
    WriteOnOtherThread();
}

}  // namespace tavlin
