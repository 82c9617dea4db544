#pragma once
// CheckpointData: one checkpoint of a stage. A gameplay save writes the state of chosen
// objects into two files of the checkpoint (permanent, then run-time); a restore reads three
// in a fixed order, each later one winning: the baseline shipped with the game
// (<streamed assets>/SAVES/<saveFileName><id>.save), the run-time file
// (<persistent>/SAVES/<saveFileName><id>_gameplayGenerated.save) and the permanent file
// (<persistent>/PERSISTENT_SAVES/<same name>). Records name objects by reference-table ids;
// a restore never makes or destroys objects.
//
// Damaged input never stops a restore: a file that is not JSON, or a record that does not
// read, is logged with the file's path and skipped, and the rest (later files, the clean-up,
// the music) still runs. A run-time or permanent file that did not read whole is kept aside
// before anything writes over it. Files are replaced atomically.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/routine/routine.h"
#include "game/audio/music_actions.h"
#include "game/save/checkpoint_save_params.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class CheckpointData : public engine::Behaviour {
public:
    static constexpr const char* ADDED_SUFFIX = "_gameplayGenerated";
    static constexpr const char* EXTENSION = ".save";

    // Authored.
    int checkpointID = 0;         // number within the stage; 0 is the start, never restored
    std::string saveFileName;     // stem of the three file names
    std::vector<engine::Ref<engine::GameObject>> generatedAtRuntimePermanent;  // roots for the permanent file
    std::vector<engine::Ref<engine::GameObject>> generatedAtRuntime;           // roots for the run-time file
    bool saveCurrentControllerCharacter = false;  // the controlled child into the run-time file too
    bool ignoreSaveAllways = false;               // no always-saved kinds in the run-time file
    // Zones both children must stand in for the run-time file to be written; empty: always.
    std::vector<engine::Ref<engine::Collider2D>> childrenBoundaries;
    std::vector<engine::Ref<GameplayAction>> afterActions;  // fired when a restore starts
    engine::Ref<GA_PlayMusic> restoreMusic;                 // fired when the restore is over
    engine::Ref<GA_WWiseState> restoreMusicState;           // fired right after it

    // Run time: the baseline set (restore) or the set being filled (authoring save), and the
    // sets of the last run-time or permanent file read.
    std::unique_ptr<CheckpointSaveParams> saveParams;
    std::vector<CheckpointSaveParams> generatedParams;

    template <class V> void Fields(V& v) {
        v("checkpointID", checkpointID);
        v("saveFileName", saveFileName);
        v("generatedAtRuntimePermanent", generatedAtRuntimePermanent);
        v("generatedAtRuntime", generatedAtRuntime);
        v("saveCurrentControllerCharacter", saveCurrentControllerCharacter);
        v("ignoreSaveAllways", ignoreSaveAllways);
        v("childrenBoundaries", childrenBoundaries);
        v("afterActions", afterActions);
        v("restoreMusic", restoreMusic);
        v("restoreMusicState", restoreMusicState);
    }

    // The run-time and permanent files' top-level record.
    struct SaveData {
        std::vector<CheckpointSaveParams> generatedParams;
        template <class V> void SaveFields(V& v) { v("generatedParams", generatedParams); }
    };

    // The checkpoints of the loaded stage by id; the first registered keeps an id.
    static std::map<int, engine::Ref<CheckpointData>>& checkpoints();
    static void ClearRegistry() { checkpoints().clear(); }
    // Raised with the checkpoint id when a restore starts.
    static inline engine::Event<int> OnCheckpointRestoring;

    // Sound-engine names copied into the audio record of an authoring save.
    static inline std::string ambient_trigger, ambient_switch, music_trigger, ambient_switch_group, music_switch,
        music_switch_group, music_state_group, music_state;

    static std::string generatedSaveDirectory();   // <persistent>/SAVES/
    static std::string persistentSaveDirectory();  // <persistent>/PERSISTENT_SAVES/
    std::string GetGeneratedSaveFileName() const;
    std::string GetPersistentSaveFileName() const;
    std::string GetResourcesSaveFileName() const;
    // One of the three files is there.
    bool HasAnySave() const;

    // Adds this checkpoint to the registry unless its id is taken ("Creating: " + id).
    void Register();

    // The gameplay save: permanent file, boundary test, run-time file. Nothing while a
    // restore runs.
    void SaveWhileGameplay();
    // Writes one run-time or permanent file at once, creating its folder.
    void WriteOnOtherThread(const std::string& saveDirectory, std::vector<CheckpointSaveParams> sets);

    // Starts a restore: event, after-actions now, the records at the end of the frame, the
    // music once the game is start-ready.
    void RestoreData();
    engine::Routine RestoreRoutine();
    // Restores one set in GetAll order; a record that throws is logged as
    // "<Class> failed to restore state <what>" and the rest go on.
    void RestoreFromParams(CheckpointSaveParams& set, bool withAudio);

    // The authoring save of the baseline file from every object of the reference table.
    void SaveState(float waitTime);
    engine::Routine SaveStateRoutine(float waitTime);

    // Deletes the files directly in the persistent folder whose name holds "SAVE".
    static void ClearSaves();

    // Adds the records of every GameObjectSave on root and its active descendants, depth first.
    static void Gather(engine::GameObject* root, CheckpointSaveParams& set);

    void Awake() override { Register(); }

private:
    // Reads and restores one run-time or permanent file; one that logged an error on the way
    // is kept aside ("<file>.damaged-<n>") so the next save does not destroy it.
    void ReadGeneratedFile(const std::string& path, const char* logLine, bool countCharacters);
    void ReadGeneratedSets(const std::string& path, const char* logLine, bool countCharacters);
    static void EnsureResetHook();
};

}  // namespace tavlin
