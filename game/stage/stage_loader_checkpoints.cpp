// The stage loader's checkpoint operations: setting one as a child reaches it, and restoring
// one inside the loaded stage.
#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/tavlin_game.h"
#include "game/core/util.h"
#include "game/save/checkpoint_children.h"
#include "game/save/checkpoint_data.h"
#include "game/stage/stage_loader.h"

namespace tavlin {

void StageLoader::SetCheckPoint(int key, bool isGameplayTriggered) {
    currentCheckpoint_ = key;
    // Replaying a lower stage leaves the record alone: at stage 3 with maxLevelIdx 5, key 2
    // changes currentCheckpoint_ but not maxCheckpoint.
    const bool recordsProgress = autoSave && currentLevelIdx_ == maxLevelIdx;
    if (recordsProgress) maxCheckpoint = key;
    // During a load or a restore the numbers above still change, but no checkpoint is saved and no
    // progress file is written.
    if (isInitializing() || TavlinGame::restoringCheckpoint()) return;
    if (isGameplayTriggered || recordsProgress) {
        auto& registry = CheckpointData::checkpoints();
        auto it = registry.find(key);
        // A key without a registered checkpoint is passed over quietly, and the progress file is
        // still written below.
        if (it != registry.end() && it->second) it->second->SaveWhileGameplay();
    }
    // The routine's first step writes the file, so it is there when this call returns.
    if (recordsProgress) StartRoutine(SavetheData());
}

void StageLoader::LoadLastCheckpoint() {
    StopCheckpointChildrenRoutines();
    RestoreCheckpointStatus(currentCheckpoint_);
}

bool StageLoader::CheckpointHasSave(int key) const {
    // Searches the scene instead of the registry, so the answer does not depend on which
    // checkpoints have registered.
    for (CheckpointData* checkpoint : Util::FindObjectsInScene<CheckpointData>(true))
        if (checkpoint->checkpointID == key && checkpoint->HasAnySave()) return true;
    return false;
}

void StageLoader::RestoreCheckpointStatus(int key) { StartRoutine(RestoreCheckpointStatusRoutine(key)); }

engine::Routine StageLoader::RestoreCheckpointStatusRoutine(int key) {
    if (key <= 0) co_return;
    TavlinGame::restoringCheckpoint(true);
    loadedFromCheckpoint_ = true;
    CheckpointData::ClearRegistry();
    // The registry was just emptied, so the lookup of key below depends on this pass.
    for (CheckpointData* checkpoint : Util::FindObjectsInScene<CheckpointData>(true)) checkpoint->Register();
    try {
        auto& registry = CheckpointData::checkpoints();
        auto it = registry.find(key);
        if (it == registry.end() || !it->second) throw std::runtime_error("no checkpoint with that key");
        it->second->gameObject()->SetActive(true);
        it->second->RestoreData();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Save restoration failed") + e.what() + " At key: " + std::to_string(key));
    }
    // Raised also after a failed restore, and while restoringCheckpoint is still set, so a
    // subscriber that calls SetCheckPoint changes the numbers without saving.
    OnCheckpointRestored.Raise(key);
    TavlinGame::restoringCheckpoint(false);
    // Everything above runs before this first wait; the full load, which awaits this routine, goes
    // on a frame later.
    co_await engine::WaitForNextFrame{};
}

}  // namespace tavlin

