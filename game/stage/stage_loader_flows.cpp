// The stage loader's two load flows: the short way for the menu scenes and the full way with
// the loading canvas, the intro movie, the held activation, the restore and the prompt.
#include <filesystem>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_engine.h"
#include "game/audio/music_emiter.h"
#include "game/tavlin_game.h"
#include "game/input/game_input_event.h"
#include "game/input/mobile_input.h"
#include "game/mechanisms/glitter.h"
#include "game/save/checkpoint_data.h"
#include "game/stage/asset_bundle_manager.h"
#include "game/stage/interscene_movie.h"
#include "game/stage/stage_loader.h"
#include "game/ui/canvas_switcher.h"
#include "game/stage/intro_data.h"

namespace tavlin {
namespace {

// The prompt's tap: a touch or a pad's button (the record's tap), a click, or a keyboard
// submit key going up.
bool LoaderPromptTapped() {
    using engine::Input;
    using engine::KeyCode;
    return GameInputEvent::current().tapButtonUp() || Input::GetMouseButtonUp(0) || Input::GetKeyUp(KeyCode::Return) ||
           Input::GetKeyUp(KeyCode::KeypadEnter) || Input::GetKeyUp(KeyCode::Space);
}

}  // namespace
// Clears the loader's running mark however the flow ends (also when its routine dies),
// unless a newer flow has taken it over. Outside the anonymous namespace: it lives in the
// routines' frames.
struct StageFlowMark {
    bool& running;
    int& current;
    int id;
    ~StageFlowMark() {
        if (current == id) running = false;
    }
};

namespace {

void ShowPrompt(engine::Transform* prompt, bool shown) {
    if (prompt) prompt->gameObject()->SetActive(shown);
}

// A bundle's scene path "Assets/Stages/stage_07.unity" names the scene "stage_07".
std::string SceneNameOfPath(const std::string& path) { return std::filesystem::path(path).stem().string(); }

constexpr float kBundleScenePathTimeout = 10;  // seconds a loaded bundle may take to name its scene

}  // namespace

engine::Routine StageLoader::WaitForActivationProgress(engine::AsyncOperation* op) {
    while (op->progress() < kActivationProgress && !op->failed()) co_await engine::WaitForNextFrame{};
}

bool StageLoader::RaiseHighest(int stage) {
    if (maxLevelIdx >= stage) return false;
    currentCheckpoint_ = 0;
    maxLevelIdx = stage;
    maxCheckpoint = 0;
    return true;
}

void StageLoader::AbandonLoad(int stage, const std::string& why) {
    engine::Log::Error(why + (stage != 0 ? "; back to the main menu" : ""));
    isLoading(false);
    isInitializing(false);
    loadRunning_ = false;
    if (stage != 0) LoadStageAtCheck(0, 0, false);
}

engine::Routine StageLoader::AtNinetyPercent(int stage) {
    currentLevelIdx_ = stage;
    if (RaiseHighest(stage)) co_await SavetheData();
    if (stage == 0) {
        co_await engine::WaitForSeconds{0.5f};
        TavlinGame::isMainMenu(true);
    }
}

engine::Routine StageLoader::LoadStage(int stage) {
    StageFlowMark mark{loadRunning_, flowId_, flowId_};
    if (MobileInput* touch = MobileInput::Instance()) touch->Clear();
    BeginStageLoad();
    engine::SoundEngine::PostEvent("Stop_music_global");
    engine::SoundEngine::PostEvent("Go_To_Menu");
    MusicEmiter::SetMainMenuMusic();
    loadedFromCheckpoint_ = false;
    stageIsUnloading.Raise(currentLevelIdx_);
    CheckpointData::ClearRegistry();
    Glitter::ResetClaim();  // no shimmer of the old stage holds the claim
    engine::SceneManager::LoadScene(kLoadingSceneName);
    engine::Application::UnloadUnusedAssets();
    co_await engine::WaitForSeconds{0.5f};

    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(stage);
    TavlinGame::arrest = false;
    TavlinGame::restoringCheckpoint(false);
    isLoading(false);
    co_await WaitForActivationProgress(op.get());
    if (op->failed()) {
        // The scene manager has named the fault; the interim scene stays.
        engine::Log::Error("Scene " + std::to_string(stage) + " could not be loaded");
        co_return;
    }
    co_await AtNinetyPercent(stage);
    isLoading(false);
    if (AssetBundleManager* bundles = AssetBundleManager::Instance()) bundles->UnloadAllBundles();
}

void StageLoader::PlayIntro(int stage) {
    const size_t entry = static_cast<size_t>(stage - 2);
    if (!intros_ || entry >= intros_->intros.size()) {
        engine::Log::Warning("No intro movie for stage " + std::to_string(stage));
        return;
    }
    if (IntersceneMovie* movie = IntersceneMovie::instance())
        movie->Play(intros_->intros[entry], nullptr);
    else
        engine::Log::Info("No movie player: the intro of stage " + std::to_string(stage) + " is skipped");
}

engine::Routine StageLoader::WrapWithLoadingScreen(int stage, int restoreKey) {
    StageFlowMark mark{loadRunning_, flowId_, flowId_};
    // 1. A stage from a bundle that is not on the device: the bundle manager takes over.
    if (stage >= MinLevelFromBundle) {
        AssetBundleManager* manager = AssetBundleManager::Instance();
        if (!manager) {
            // Nothing would fetch it or show a wait: the title would be left without its buttons.
            AbandonLoad(stage, "No bundle manager: stage " + std::to_string(stage) + " cannot load");
            co_return;
        }
        if (!manager->CheckStateOfBundle(stage)) {
            // In no bundle of a known index: no download starts and no wait shows, as above.
            if (manager->HasBundlesData() && !manager->GetBundleById(stage)) {
                AbandonLoad(stage, "Stage " + std::to_string(stage) + " is in no bundle");
                co_return;
            }
            if (RaiseHighest(stage)) co_await SavetheData();
            co_return;
        }
    }
    isLoading(true);
    isInitializing(true);
    ShowPrompt(pressAnything.get(), false);
    co_await engine::WaitForNextFrame{};

    // 2.
    if (CanvasSwitcher* switcher = canvasSwitcher.get()) switcher->SwitchCanvas("LoadingCanvas");
    MusicEmiter::StopMainMenuMusic();
    BeginStageLoad();
    engine::SoundEngine::PostEvent("Stop_music_global");
    if (stage == 0 || stage == 1) {
        engine::SoundEngine::PostEvent("Go_To_Menu");
        MusicEmiter::SetMainMenuMusic();
    }
    loadedFromCheckpoint_ = false;
    stageIsUnloading.Raise(currentLevelIdx_);
    CheckpointData::ClearRegistry();
    Glitter::ResetClaim();  // no shimmer of the old stage holds the claim
    if (stage >= 2) PlayIntro(stage);
    TavlinGame::arrest = false;
    TavlinGame::restoringCheckpoint(false);

    // 3. The intro plays to its end (or is skipped).
    while (TavlinGame::isShowingCutscene()) co_await engine::WaitForNextFrame{};
    engine::SceneManager::LoadScene(kLoadingSceneName);
    if (AssetBundleManager* bundles = AssetBundleManager::Instance()) bundles->UnloadAllBundles();
    engine::Application::UnloadUnusedAssets();
    co_await engine::WaitForSeconds{0.5f};

    // 4 to 6. Start the stage's scene, held at 90 percent.
    // The manager is asked afresh after every wait: it may be gone by then.
    std::shared_ptr<engine::AsyncOperation> op;
    if (stage < MinLevelFromBundle) {
        op = engine::SceneManager::LoadSceneAsync(stage);
    } else {
        if (AssetBundleManager* bundles = AssetBundleManager::Instance()) co_await bundles->LoadBundleIfNeeded(stage);
        co_await engine::WaitForNextFrame{};
        float waited = 0;
        AssetBundleManager* bundles = AssetBundleManager::Instance();
        std::optional<std::string> path = bundles ? bundles->GetSceneNameFromBundle(stage) : std::nullopt;
        while (!path) {
            // A bundle that never names its scene would keep the load here for good.
            if (waited > kBundleScenePathTimeout || !AssetBundleManager::Instance()) {
                AbandonLoad(stage, "The bundle of stage " + std::to_string(stage) + " names no scene");
                co_return;
            }
            co_await engine::WaitForNextFrame{};
            waited += engine::Time::deltaTime();
            path = AssetBundleManager::Instance()->GetSceneNameFromBundle(stage);
        }
        op = engine::SceneManager::LoadSceneAsync(SceneNameOfPath(*path));
    }
    if (AssetBundleManager* bundles = AssetBundleManager::Instance()) bundles->DownloadBundleFromLevel(stage);
    op->allowSceneActivation = stage < 2;

    // 7. At 90 percent a first visit is recorded before the scene activates.
    co_await WaitForActivationProgress(op.get());
    if (op->failed()) {
        AbandonLoad(stage, "Scene " + std::to_string(stage) + " could not be loaded");
        co_return;
    }
    engine::Log::Info("After 0.9 loading");
    co_await AtNinetyPercent(stage);

    // 9. Activation.
    isLoading(false);
    const bool restore = restoreKey != 0;
    if (restore) TavlinGame::restoringCheckpoint(true);
    op->allowSceneActivation = true;
    while (!op->isDone()) co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};

    // 10.
    if (restore) co_await RestoreCheckpointStatusRoutine(restoreKey);
    co_await engine::WaitForSeconds{loadingSkipDelay};

    // 11. The press-anything prompt: a release in the frame it shows counts.
    ShowPrompt(pressAnything.get(), true);
    while (!LoaderPromptTapped()) co_await engine::WaitForNextFrame{};

    // 12. The load's own steps are over: the new stage's start chain may load another scene,
    // at once or in the next frame.
    ShowPrompt(pressAnything.get(), false);
    loadRunning_ = false;
    RaiseLoadEnd();
    co_await engine::WaitForNextFrame{};

    // 13. Unless a load asked for meanwhile has finished it already.
    if (flowId_ != mark.id) co_return;
    FinishInitializing();
}

}  // namespace tavlin
