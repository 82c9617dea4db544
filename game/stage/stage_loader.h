#pragma once
// StageLoader: the component on the persistent root that changes scenes. Every change of
// stage, every return to the menu and a new game go through LoadStageAtCheck:
//   the short way (scenes 0 and 1): interim scene, then the menu scene; no canvas, no movie,
//     no restore, no load-end event;
//   the full way (stages from 2 on, the credits): loading canvas, intro movie, interim scene,
//     the stage held at 90 percent until the progress is recorded, activation, the checkpoint
//     restore, then the press-anything prompt; its tap raises OnLoadEnd.
// It also keeps the progress record (the highest stage and checkpoint, "Rodaz.dat" in the
// persistent folder), sets checkpoints and restores them in place after a game over.
//
// One load at a time: a load asked for while another's steps run is refused with a logged
// error, since two flows would interleave their scene loads and flags. From the tap on the
// stage is up: its start chain may load another scene, which first closes the finished load.
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/core/stage_flow.h"
#include "game/stage/tavlin_save_data.h"

namespace engine {
class AsyncOperation;
class Transform;
}

namespace tavlin {

class CanvasSwitcher;
class EndingEffectController;
class LoadingCanvas;
class TavlinGame;
struct IntroOutroList;

class StageLoader : public engine::Behaviour, public StageFlow {
public:
    static constexpr int MinLevelFromBundle = 6;
    static constexpr float loadingSkipDelay = 0.75f;  // seconds between activation (or restore) and the prompt
    static constexpr float kActivationProgress = 0.9f;
    static constexpr const char* kLoadingSceneName = "loading_stage";
    static constexpr const char* NAME_SAVEFILE = "/Rodaz.dat";

    static StageLoader* instance() { return instance_.get(); }

    // A load is running. Without a stage loader this logs "Instance was null" and answers
    // true, so the readiness gate stays shut.
    static bool isLoading();
    // Without a stage loader nothing happens; otherwise the gate is recomputed.
    static void isLoading(bool value);
    // A stage is being brought up, from the start of a full load to the frame after the tap.
    // Written only by the load flows; every change recomputes the gate.
    static bool isInitializing() { return isInitializing_; }
    static void isInitializing(bool value);
    // loadedFromCheckpoint, persistentPath and LoadFromStreamingAssets: see StageFlow.

    int currentLevelIdx() const override { return currentLevelIdx_; }
    int currentCheckpoint() const override { return currentCheckpoint_; }
    void currentCheckpoint(int key) { currentCheckpoint_ = key; }
    // Either load flow is running (both ways; the short way never sets isLoading).
    bool loadRunning() const { return loadRunning_; }

    // --- Authored -----------------------------------------------------------------------------
    // Record checkpoints of the highest stage in the progress file.
    bool autoSave = true;
    // Resource path of the intro-movie list (IntroOutroList); entry n - 2 belongs to stage n.
    std::string introOutroList;

    // --- Progress record ------------------------------------------------------------------------
    // The last record read or written.
    TavlinSaveData saveData;
    // Highest stage and its checkpoint reached; callers that reset progress write them directly.
    int maxLevelIdx = 0;
    int maxCheckpoint = 0;

    // --- Found when it first runs ---------------------------------------------------------------
    engine::Ref<CanvasSwitcher> canvasSwitcher;
    engine::Ref<LoadingCanvas> loadingCanvas;
    engine::Ref<engine::Transform> pressAnything;
    engine::Ref<EndingEffectController> endingEffectControler;
    // The root, set by the root when it first runs.
    engine::Ref<TavlinGame> game;

    // Raised once when the player taps the press-anything prompt, then emptied. Each
    // subscriber runs under its own guard.
    engine::Event<> OnLoadEnd;
    // Raised at the start of every load with the stage number; never emptied here.
    engine::Event<int> stageIsUnloading;
    // Raised by every checkpoint restore with its key, before the records are applied.
    engine::Event<int> OnCheckpointRestored;

    template <class V>
    void Fields(V& v) {
        v("autoSave", autoSave);
        v("introOutroList", introOutroList);
    }

    // --- Loads ------------------------------------------------------------------------------
    // The entry of every scene change: stage build index, checkpoint key (0: the start), and
    // whether the run-time checkpoint files are deleted first.
    void LoadStageAtCheck(int nr, int key, bool deleteSaves) override;
    // The full way to the last scene of the build list; the current stage is not changed first.
    void GoToCredits();
    // Writes the progress file, then asks the root to quit.
    void QuitGameWithSave();
    // The chapter screen asks before it overwrites progress.
    bool IsGameInProgress() const { return maxLevelIdx > 2 || maxCheckpoint > 0; }
    // Started directly into a stage (the program's --scene): the scene is already active, so
    // loading ends here, after the checkpoint asked for is restored, without the prompt.
    void EndDirectStart(int stage, int key);

    // --- Checkpoints (stage_loader_checkpoints.cpp) -------------------------------------------
    // Makes key the current checkpoint, saves it and records progress.
    void SetCheckPoint(int key, bool isGameplayTriggered) override;
    // The in-place restore of the current checkpoint (nothing for checkpoint 0).
    void LoadLastCheckpoint() override;
    // Whether checkpoint `key` of the loaded stage has anything to restore: it exists and one
    // of its files (baseline, run-time, permanent) is there.
    bool CheckpointHasSave(int key) const override;
    // Starts the restore of key: the scene's checkpoints register again, the checkpoint's
    // restore starts, OnCheckpointRestored is raised, all inside the call. Nothing for key <= 0.
    void RestoreCheckpointStatus(int key);

    // --- Progress file (progress_file.cpp) ---------------------------------------------------
    TavlinSaveData GatherData() const { return TavlinSaveData{maxLevelIdx, maxCheckpoint}; }
    // Writes the file from GatherData at once (atomically) and logs its size.
    void WriteOnOtherThread();
    // saveData = GatherData, the file written, then one frame.
    engine::Routine SavetheData();
    // The record in the file; a fresh record when it is missing, empty or damaged.
    static TavlinSaveData LoadData();
    // false (with the warning) when the text does not parse as a record.
    static bool LoadGameData(const std::string& text, std::optional<TavlinSaveData>& record);
    static std::string ProgressFilePath();

    // What the folders below read through StageFlow.
    engine::Event<>& loadEnd() override { return OnLoadEnd; }
    EndingEffectController* endingEffect() const override;
    engine::Behaviour* behaviour() override { return this; }

    void Awake() override;
    void Start() override;

    // Where every load begins, the short way and the full way: the trigger bus is emptied so
    // the next stage's listeners subscribe afresh.
    static void BeginStageLoad();

private:
    // Flows (stage_loader_flows.cpp).
    engine::Routine LoadStage(int stage);
    engine::Routine WrapWithLoadingScreen(int stage, int restoreKey);
    engine::Routine RestoreCheckpointStatusRoutine(int key);
    engine::Routine WaitForActivationProgress(engine::AsyncOperation* op);
    // Both ways at 90 percent: the stage is current, a first visit is recorded (the file
    // written), and the main menu is flagged half a second later.
    engine::Routine AtNinetyPercent(int stage);
    void StartFlow(engine::Routine flow);
    void PlayIntro(int stage);
    // A first visit: the written progress record.
    void RecordFirstVisit(int stage);
    // Makes stage the highest reached (checkpoint 0); true when it was below.
    bool RaiseHighest(int stage);
    // A load that cannot go on: flags cleared, back to the main menu (logged with why).
    void AbandonLoad(int stage, const std::string& why);
    // OnLoadEnd, each subscriber guarded, then dropped; then the touch layer is told.
    void RaiseLoadEnd();
    // Deletes everything inside the run-time checkpoint folder; the folder stays.
    static void ResetLocalData();
    // The end of a full load: the restore flag cleared, every canvas closed, initialising over.
    void FinishInitializing();
    static void ResetStatics();
    static void EnsureResetHook();

    bool isLoading_ = false;
    bool loadRunning_ = false;
    int flowId_ = 0;  // the latest flow started
    int currentLevelIdx_ = 0;
    int currentCheckpoint_ = 0;
    std::shared_ptr<const IntroOutroList> intros_;

    static inline engine::Ref<StageLoader> instance_;
    static inline bool isInitializing_ = false;
    static inline bool progressFileKept_ = false;  // the file could not be read or kept aside: not written over
};

}  // namespace tavlin
