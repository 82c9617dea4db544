// The stage loader's checkpoint operations.
#include <exception>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/object/game_object.h"
#include "game/core/tavlin_game.h"
#include "game/save/checkpoint_data.h"
#include "game/stage/stage_loader.h"

namespace tavlin {

void StageLoader::SetCheckPoint(int key, bool isGameplayTriggered) {
    currentCheckpoint_ = key;
    bool recordsProgress = autoSave && currentLevelIdx_ == maxLevelIdx;
    if (recordsProgress) maxCheckpoint = key;
    if (isInitializing() || TavlinGame::restoringCheckpoint()) return;
    if (!isGameplayTriggered && !recordsProgress) return;
    auto& registry = CheckpointData::checkpoints();
    auto it = registry.find(key);
    if (it != registry.end() && it->second) it->second->SaveWhileGameplay();
    // Writing the progress file comes with the progress file itself.
}

void StageLoader::LoadLastCheckpoint() { RestoreCheckpointStatus(currentCheckpoint_); }

void StageLoader::RestoreCheckpointStatus(int key) {
    if (key <= 0) return;
    TavlinGame::restoringCheckpoint(true);
    loadedFromCheckpoint_ = true;
    CheckpointData::ClearRegistry();
    for (CheckpointData* checkpoint : engine::FindObjectsOfType<CheckpointData>(true)) checkpoint->Register();
    try {
        auto& registry = CheckpointData::checkpoints();
        auto it = registry.find(key);
        if (it == registry.end() || !it->second) throw std::runtime_error("no checkpoint with that key");
        it->second->gameObject()->SetActive(true);
        it->second->RestoreData();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Save restoration failed") + e.what() + " At key: " + std::to_string(key));
    }
    OnCheckpointRestored.Raise(key);
    TavlinGame::restoringCheckpoint(false);
}

std::string StageLoader::LoadFromStreamingAssets(const std::string& path, bool withBOM) {
    if (!withBOM) return engine::Files::ReadAllText(path).value_or("");
    auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) return "";
    size_t skip = bytes->size() < 3 ? bytes->size() : 3;
    return std::string(bytes->begin() + static_cast<long>(skip), bytes->end());
}

}  // namespace tavlin
