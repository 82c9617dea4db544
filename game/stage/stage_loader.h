#pragma once
// StageLoader: the component on the persistent root that changes scenes. So far it holds what
// the readiness gate reads (the loading and initialising flags), the stage and checkpoint
// numbers, its events and its start-up; the load flows build on these.
#include <string>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace tavlin {

class CanvasSwitcher;
class TavlinGame;

class StageLoader : public engine::Behaviour {
public:
    static constexpr int MinLevelFromBundle = 6;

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
    // The current stage was entered by restoring a checkpoint above 0.
    static bool loadedFromCheckpoint() { return loadedFromCheckpoint_; }
    // The application's persistent data folder, taken when the loader is created.
    static const std::string& persistentPath() { return persistentPath_; }

    int currentLevelIdx() const { return currentLevelIdx_; }
    int currentCheckpoint() const { return currentCheckpoint_; }
    void currentCheckpoint(int key) { currentCheckpoint_ = key; }

    // Record checkpoints of the highest stage in the progress file.
    bool autoSave = true;
    // Highest stage and its checkpoint reached (the progress record); callers that reset
    // progress write them directly.
    int maxLevelIdx = 0;
    int maxCheckpoint = 0;
    // The menu canvas switcher among the loader's children, found when it first runs.
    engine::Ref<CanvasSwitcher> canvasSwitcher;
    // The root, set by the root when it first runs.
    engine::Ref<TavlinGame> game;

    // Starts a load of stage `stage` at checkpoint `key` (deleteSaves: the run-time checkpoint
    // files go). It closes the readiness gate at once. Until the full load flow exists the scene
    // loads in the background and loading ends as soon as it is active.
    void LoadStageAtCheck(int stage, int key, bool deleteSaves);

    // Raised once when the player taps the press-anything prompt.
    engine::Event<> OnLoadEnd;
    // Raised at the start of every load with the stage number.
    engine::Event<int> stageIsUnloading;
    // Raised by every checkpoint restore with its key, before the records are applied.
    engine::Event<int> OnCheckpointRestored;

    template <class V>
    void Fields(V& v) {
        v("autoSave", autoSave);
    }

    // Checkpoints (stage_loader_checkpoints.cpp).
    // Makes key the current checkpoint and has that checkpoint save (not while a stage
    // initialises or a restore runs).
    void SetCheckPoint(int key, bool isGameplayTriggered);
    // The in-place restore of the current checkpoint (nothing for checkpoint 0).
    void LoadLastCheckpoint();
    // Registers the scene's checkpoints again, starts the restore of key, raises
    // OnCheckpointRestored; all inside the call. Nothing for key <= 0.
    void RestoreCheckpointStatus(int key);
    // A file among the streamed assets as text; with withBOM its first three bytes are
    // skipped. "" (logged) when it cannot be read.
    static std::string LoadFromStreamingAssets(const std::string& path, bool withBOM);

    void Awake() override;
    void Start() override;

    // Where every load begins, the short way and the full way: the trigger bus is emptied so
    // the next stage's listeners subscribe afresh.
    static void BeginStageLoad();

private:
    engine::Routine LoadStageRoutine(int stage);
    static void ResetStatics();
    static void EnsureResetHook();

    bool isLoading_ = false;
    int currentLevelIdx_ = 0;
    int currentCheckpoint_ = 0;

    static inline engine::Ref<StageLoader> instance_;
    static inline bool isInitializing_ = false;
    static inline bool loadedFromCheckpoint_ = false;
    static inline std::string persistentPath_;
};

}  // namespace tavlin
