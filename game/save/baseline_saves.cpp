/*
 * Poses the running stage once per chosen checkpoint and has that checkpoint save itself, so the
 * file matches a save made on arrival. The reference table, both children and the list of
 * checkpoints are checked before anything is deleted or moved, and the first file that fails ends
 * the run. The pose is not undone: children, camera and triggers stay as the last checkpoint left
 * them.
 */
#include "game/save/baseline_saves.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "game/characters/character_controler.h"
#include "game/core/util.h"
#include "game/save/checkpoint_data.h"
#include "game/save/checkpoint_trigger.h"
#include "game/save/reference_table.h"

namespace tavlin {
namespace {

// Moves in the plane only; z is read back so that the object keeps its own depth.
void BaselinePlace(engine::Transform* t, float x, float y) {
    engine::Vector3 p = t->position();
    t->SetPosition({x, y, p.z});
}

// The stage as a player finds it at `checkpoint`: children and camera there, its trigger and
// the lower ones spent.
void BaselinePose(const CheckpointData& checkpoint, const std::vector<CheckpointTrigger*>& triggers) {
    engine::Vector3 at = checkpoint.transform()->position();
    // With the checkpoint at x = 10 and a spacing of 0.6, the girl lands at 9.4 and the boy at
    // 10.6.
    BaselinePlace(CharacterControler::girl->transform(), at.x - kBaselineSpacing, at.y);
    BaselinePlace(CharacterControler::boy->transform(), at.x + kBaselineSpacing, at.y);
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform* t = camera->transform();
        BaselinePlace(t, at.x, t->position().y);
    }
    // Assigned both ways because the same triggers serve each pass: after a pose for checkpoint 5,
    // a pose for 3 must make triggers 4 and 5 unspent again.
    for (CheckpointTrigger* trigger : triggers) trigger->used = trigger->setCheckpoint <= checkpoint.checkpointID;
}

}  // namespace

int WriteBaselineSaves(int checkpoint) {
    if (!ReferenceTable::instance()) {
        engine::Log::Error("Baseline saves: the stage has no reference table");
        return -1;
    }
    if (!CharacterControler::girl || !CharacterControler::boy) {
        engine::Log::Error("Baseline saves: the stage has not both children");
        return -1;
    }
    std::vector<CheckpointData*> chosen;
    for (CheckpointData* data : Util::FindObjectsInScene<CheckpointData>(true))
        if (data->checkpointID > 0 && (checkpoint == 0 || data->checkpointID == checkpoint)) chosen.push_back(data);
    if (chosen.empty()) {
        engine::Log::Error(checkpoint == 0 ? std::string("Baseline saves: the stage has no checkpoint above 0")
                                           : "Baseline saves: the stage has no checkpoint " + std::to_string(checkpoint));
        return -1;
    }
    std::vector<CheckpointTrigger*> triggers = Util::FindObjectsInScene<CheckpointTrigger>(true);
    int written = 0;
    for (CheckpointData* data : chosen) {
        std::string path = data->GetResourcesSaveFileName();
        // Gone first, so that a save that could not write is not mistaken for the old file.
        if (!engine::Files::Delete(path)) {
            engine::Log::Error("Baseline saves: cannot replace " + path);
            return -1;
        }
        BaselinePose(*data, triggers);
        data->SaveState(0);
        if (!engine::Files::PathExists(path)) {
            engine::Log::Error("Baseline saves: cannot write " + path);
            return -1;
        }
        engine::Log::Info("Baseline saves: wrote " + path);
        ++written;
    }
    return written;
}

}  // namespace tavlin
