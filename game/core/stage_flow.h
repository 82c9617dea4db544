#pragma once
// StageFlow: what the folders below the stage loader ask of it: where play stands (stage and
// checkpoint), the loads and checkpoint calls, the load-end event and the ending effect, and
// the facts it keeps for everyone (the stage came from a checkpoint, the persistent folder).
// The stage loader implements it; StageFlow::instance() is the loader while one exists, and
// ReadinessGate::stageLoader() the one the root wired.
//
// It also reads the assets streamed with the game. They may lie inside the application
// package, where only a URL reaches them, or as plain files.
#include <string>

#include "engine/core/event.h"

namespace engine {
class Behaviour;
}

namespace tavlin {

class EndingEffectController;

class StageFlow {
public:
    using Source = StageFlow* (*)();

    // A streamed asset read over HTTP gives up after this many seconds.
    static inline double streamedReadTimeoutSeconds = 10;

    virtual ~StageFlow() = default;

    // The stage loader (the first one created) while it exists.
    static StageFlow* instance() { return source_ ? source_() : nullptr; }
    // For the stage loader: where instance() is read.
    static void SetSource(Source source) { source_ = source; }

    // The current stage was entered by restoring a checkpoint above 0.
    static bool loadedFromCheckpoint() { return loadedFromCheckpoint_; }
    // The application's persistent data folder, taken when the loader is created.
    static const std::string& persistentPath() { return persistentPath_; }

    // A file among the assets streamed with the game, by full path or http(s) URL, as text;
    // with withBOM its first three bytes are skipped. A read that fails or takes longer than
    // streamedReadTimeoutSeconds gives "" and a logged error, never an error page as content.
    static std::string LoadFromStreamingAssets(const std::string& path, bool withBOM);

    virtual int currentLevelIdx() const = 0;
    virtual int currentCheckpoint() const = 0;
    // The entry of every scene change: stage build index, checkpoint key (0: the start), and
    // whether the run-time checkpoint files are deleted first.
    virtual void LoadStageAtCheck(int nr, int key, bool deleteSaves) = 0;
    // Makes key the current checkpoint, saves it and records progress.
    virtual void SetCheckPoint(int key, bool isGameplayTriggered) = 0;
    // The in-place restore of the current checkpoint (nothing for checkpoint 0).
    virtual void LoadLastCheckpoint() = 0;
    // Whether checkpoint `key` of the loaded stage has anything to restore.
    virtual bool CheckpointHasSave(int key) const = 0;
    // Raised once when the player taps the press-anything prompt, then emptied.
    virtual engine::Event<>& loadEnd() = 0;
    // The ending effect found when the loader first ran.
    virtual EndingEffectController* endingEffect() const = 0;
    // The loader's component, the host of routines that follow its loads.
    virtual engine::Behaviour* behaviour() = 0;

protected:
    static inline bool loadedFromCheckpoint_ = false;
    static inline std::string persistentPath_;

private:
    static inline Source source_ = nullptr;
};

}  // namespace tavlin
