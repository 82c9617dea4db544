/*
 * Saves and restores the state of one checkpoint. A gameplay save gathers records from the chosen
 * roots into sets, writes the permanent file, and goes on to the run-time file when the zone test
 * lets it. A restore raises the event and the after-actions, then a routine reads the baseline,
 * run-time and permanent files in turn and hands each set to RestoreFromParams. ReadinessGate's
 * restoring flag ties the two together: while it is set, a gameplay save does nothing. Errors
 * logged while a run-time or permanent file is read or restored decide whether it is kept aside.
 */
#include "game/save/checkpoint_data.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "game/audio/music_actions.h"
#include "game/core/readiness_gate.h"
#include "game/core/stage_flow.h"
#include "game/save/checkpoint_children.h"
#include "game/save/game_object_save.h"
#include "game/save/reference_table.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {
namespace {

std::string PersistentFolder() {
    const std::string& recorded = StageFlow::persistentPath();
    return recorded.empty() ? engine::Application::persistentDataPath() : recorded;
}

// Only x and y are tested, so depth plays no part. A null child counts as outside.
bool InsideAny(const std::vector<engine::Ref<engine::Collider2D>>& zones, const engine::GameObject* child) {
    if (!child) return false;
    engine::Vector3 p = child->transform()->position();
    for (const auto& zone : zones)
        if (zone && zone->OverlapPoint({p.x, p.y})) return true;
    return false;
}

// Parses a checkpoint file; nullopt (logged with the path) when it is not JSON.
std::optional<engine::ordered_json> ParseFile(const std::string& path, const std::string& text) {
    auto j = engine::ParseJson(text, path);
    if (!j) engine::Log::Error(path + ": not a checkpoint file; skipped");
    return j;
}

// Counts the errors logged while it lives: a run-time or permanent file whose reading or
// restoring logged one held something the restore refused.
class CheckpointErrorCounter {
public:
    CheckpointErrorCounter()
        : token_(engine::Log::Subscribe([this](const std::string&, const std::string&, engine::LogType type) {
              if (type == engine::LogType::Error || type == engine::LogType::Exception) ++errors_;
          })) {}
    ~CheckpointErrorCounter() { engine::Log::Unsubscribe(token_); }
    // The callback holds this object's address and the token is given back in the destructor, so a
    // copy would end one subscription twice.
    CheckpointErrorCounter(const CheckpointErrorCounter&) = delete;
    CheckpointErrorCounter& operator=(const CheckpointErrorCounter&) = delete;
    int errors() const { return errors_; }

private:
    int errors_ = 0;
    int token_;
};

bool HoldsSetList(const engine::ordered_json& j) {
    auto list = j.is_object() ? j.find("generatedParams") : j.end();
    return list != j.end() && list->is_array();
}

// A saved file that is there but does not read as a checkpoint file is kept aside before a save
// replaces it. False (logged) when it can be neither read nor kept aside: then it is not
// written over.
bool MayReplaceSavedFile(const std::string& path) {
    if (!engine::Files::Exists(path)) return true;
    auto text = engine::Files::ReadAllText(path);  // logs why not
    if (!text) {
        engine::Log::Error(path + ": the checkpoint is not saved over a file that cannot be read");
        return false;
    }
    std::string error;
    auto j = engine::ParseJsonQuiet(*text, path, engine::JsonBlank::NoRecord, error);
    // Text that parses must hold the list; text that does not parse passes only with an empty
    // error, which means blank. The rest goes to KeepDamagedAside, whose result decides whether
    // the save may go on: an object with only a key "a" parses, yet is moved aside.
    if (j ? HoldsSetList(*j) : error.empty()) return true;  // a checkpoint file, or blank
    return engine::Files::KeepDamagedAside(path, "damaged checkpoint file");
}

}  // namespace

std::map<int, engine::Ref<CheckpointData>>& CheckpointData::checkpoints() {
    EnsureResetHook();
    static std::map<int, engine::Ref<CheckpointData>> registry;
    return registry;
}

void CheckpointData::EnsureResetHook() {
    // The static initialiser runs on the first call only, so the hook is added once although
    // checkpoints() comes through here every time. A reset drops the event's subscribers too, so
    // they have to subscribe again.
    static const bool added = [] {
        engine::Engine::AddResetHook("CheckpointData", [] {
            checkpoints().clear();
            OnCheckpointRestoring.Clear();
        });
        return true;
    }();
    (void)added;
}

std::string CheckpointData::generatedSaveDirectory() { return PersistentFolder() + "/SAVES/"; }
std::string CheckpointData::persistentSaveDirectory() { return PersistentFolder() + "/PERSISTENT_SAVES/"; }

// With saveFileName "Stage" and id 3 this ends in Stage3_gameplayGenerated.save. The permanent
// file has the same name and differs by folder alone; the baseline is Stage3.save, without the
// suffix.
std::string CheckpointData::GetGeneratedSaveFileName() const {
    return generatedSaveDirectory() + saveFileName + std::to_string(checkpointID) + ADDED_SUFFIX + EXTENSION;
}
std::string CheckpointData::GetPersistentSaveFileName() const {
    return persistentSaveDirectory() + saveFileName + std::to_string(checkpointID) + ADDED_SUFFIX + EXTENSION;
}
std::string CheckpointData::GetResourcesSaveFileName() const {
    return engine::Application::streamingAssetsPath() + "/SAVES/" + saveFileName + std::to_string(checkpointID) +
           EXTENSION;
}

bool CheckpointData::HasAnySave() const {
    return engine::Files::PathExists(GetResourcesSaveFileName()) ||
           engine::Files::PathExists(GetGeneratedSaveFileName()) || engine::Files::PathExists(GetPersistentSaveFileName());
}

void CheckpointData::Register() {
    auto& registry = checkpoints();
    // Compares the id each live entry holds now, not its key. An entry whose reference has gone
    // null does not keep its id: the assignment below replaces it.
    for (const auto& [id, checkpoint] : registry)
        if (checkpoint && checkpoint->checkpointID == checkpointID) return;
    registry[checkpointID] = this;
    engine::Log::Info("Creating: " + std::to_string(checkpointID));
}

void CheckpointData::Gather(engine::GameObject* root, CheckpointSaveParams& set) {
    if (!root) return;
    for (GameObjectSave* save : root->GetComponentsInChildren<GameObjectSave>()) save->AddToCheckpointSaveParams(set);
}

void CheckpointData::SaveWhileGameplay() {
    if (ReadinessGate::restoringCheckpoint()) return;
    std::vector<CheckpointSaveParams> permanent;
    for (const auto& root : generatedAtRuntimePermanent) {
        if (!root) continue;
        CheckpointSaveParams& set = permanent.emplace_back();
        Gather(root.get(), set);
        engine::Log::Info(root->name() + " " + std::to_string(set.rigidbodies.size()));
    }
    // Written before the zone test, so permanent state is saved even when a child stands outside.
    WriteOnOtherThread(persistentSaveDirectory(), std::move(permanent));

    // Each child needs some zone, not the same one: the boy in the first and the girl in the
    // second is enough. A missing child fails the test, and the run-time file then stays as it
    // was.
    if (!childrenBoundaries.empty() &&
        !(InsideAny(childrenBoundaries, CheckpointBoy()) && InsideAny(childrenBoundaries, CheckpointGirl()))) {
        engine::Log::Info("not both kids in. not saving in runtime");
        return;
    }
    std::vector<CheckpointSaveParams> runtime;
    // One set per source: roots, then the controlled child, then the always-saved objects.
    // ReadGeneratedSets restores sets in file order, so an object gathered twice ends with the
    // values of its later set.
    for (const auto& root : generatedAtRuntime)
        if (root) Gather(root.get(), runtime.emplace_back());
    if (saveCurrentControllerCharacter)
        if (engine::GameObject* child = CheckpointControlledChild()) Gather(child, runtime.emplace_back());
    if (!ignoreSaveAllways)
        for (engine::GameObject* object : AlwaysSavedObjects()) Gather(object, runtime.emplace_back());
    WriteOnOtherThread(generatedSaveDirectory(), std::move(runtime));
}

void CheckpointData::WriteOnOtherThread(const std::string& saveDirectory, std::vector<CheckpointSaveParams> sets) {
    if (!engine::Files::CreateDirectories(saveDirectory)) return;
    // The folder picks the file name by string comparison; anything but the permanent folder gets
    // the run-time name.
    const bool permanent = saveDirectory == persistentSaveDirectory();
    std::string file = permanent ? GetPersistentSaveFileName() : GetGeneratedSaveFileName();
    if (!MayReplaceSavedFile(file)) return;
    SaveData data;
    data.generatedParams = std::move(sets);  // the records are written, not copied
    engine::Files::WriteAllText(file, RecordText(data));
}

void CheckpointData::RestoreData() {
    // Set before the event is raised, so a subscriber or after-action that asks for a gameplay
    // save gets none.
    ReadinessGate::restoringCheckpoint(true);
    OnCheckpointRestoring.Raise(checkpointID);
    StartRoutine(RestoreRoutine());
    for (const auto& action : afterActions)
        if (action) action->Action(nullptr);
    engine::Log::Info("Restoring: " + std::to_string(checkpointID));
}

engine::Routine CheckpointData::RestoreRoutine() {
    ReadinessGate::restoringCheckpoint(true);
    // The after-actions run in RestoreData before this wait is over, so the records below are
    // applied on top of whatever they changed.
    co_await engine::WaitForEndOfFrame{};

    std::string baseline = GetResourcesSaveFileName();
    if (engine::Files::Exists(baseline)) {
        std::string text = StageFlow::LoadFromStreamingAssets(baseline, false);
        if (auto j = text.empty() ? std::nullopt : ParseFile(baseline, text)) {
            saveParams = std::make_unique<CheckpointSaveParams>();
            if (saveParams->ReadLenient(*j, baseline)) {
                RestoreFromParams(*saveParams, true);
                engine::Log::Info("<color=blue>RESTORE FROM RESOURCES done</color>");
            }
        }
    }
    engine::Files::CreateDirectories(generatedSaveDirectory());
    ReadGeneratedFile(GetGeneratedSaveFileName(), "Restoring from generated params ", true);
    engine::Files::CreateDirectories(persistentSaveDirectory());
    ReadGeneratedFile(GetPersistentSaveFileName(), "Restoring from persistent params", false);

    // Gameplay saves are allowed again from here, once all three files are done but before the
    // wait for start-readiness. The sets have been applied by now, so both holders are emptied.
    ReadinessGate::restoringCheckpoint(false);
    saveParams.reset();
    generatedParams.clear();

    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    if (restoreMusic) {
        restoreMusic->Action(nullptr);
        engine::Log::Info("Restoring event from block: " + restoreMusic->musicTriggerName);
    }
    if (restoreMusicState) {
        engine::Log::Info("Restoring state from block:" + restoreMusicState->stateGroup + " " +
                          restoreMusicState->stateName + " ");
        restoreMusicState->Action(nullptr);
    }
}

void CheckpointData::ReadGeneratedFile(const std::string& path, const char* logLine, bool countCharacters) {
    if (!engine::Files::Exists(path)) return;
    // What could not be read or restored is gone from memory once the next save writes the
    // file again: such a file is kept aside as it was, after what did read is restored.
    bool refused = false;
    {
        // The inner block ends the subscription before the file is moved, so only reading and
        // restoring are counted. A record that throws counts too, since RestoreFromParams logs it
        // as an error.
        CheckpointErrorCounter errors;
        ReadGeneratedSets(path, logLine, countCharacters);
        refused = errors.errors() > 0;
    }
    if (refused && engine::Files::Exists(path)) engine::Files::KeepDamagedAside(path, "damaged checkpoint file");
}

void CheckpointData::ReadGeneratedSets(const std::string& path, const char* logLine, bool countCharacters) {
    auto text = engine::Files::ReadAllText(path);
    if (!text) return;
    auto j = ParseFile(path, *text);
    if (!j) return;
    generatedParams.clear();
    if (!HoldsSetList(*j)) {
        engine::Log::Error(path + ": no list \"generatedParams\"; file skipped");
        return;
    }
    const auto list = j->find("generatedParams");
    // Every set is read before the first is restored. If the second of three entries is not an
    // object, the first and third remain. The index goes into the source text, so a bad record is
    // logged as "<path>: generatedParams[2]: colliders[5]: <reason>; record skipped".
    for (size_t i = 0; i < list->size(); ++i) {
        CheckpointSaveParams set;
        if (set.ReadLenient((*list)[i], path + ": generatedParams[" + std::to_string(i) + "]"))
            generatedParams.push_back(std::move(set));
    }
    for (CheckpointSaveParams& set : generatedParams) {
        engine::Log::Info(countCharacters ? logLine + std::to_string(set.characters.size()) : std::string(logLine));
        RestoreFromParams(set, false);
    }
}

void CheckpointData::RestoreFromParams(CheckpointSaveParams& set, bool withAudio) {
    (void)withAudio;  // the music of a restore comes from restoreMusic, not from the set
    // The pointers lead into the vectors of the set, so it must not gain or lose records while
    // this loop runs.
    for (ISaveRestorable* record : set.GetAll()) {
        try {
            record->Restore();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(record->className()) + " failed to restore state " + e.what());
        } catch (...) {
            engine::Log::Error(std::string(record->className()) + " failed to restore state (unknown exception)");
        }
    }
}

void CheckpointData::SaveState(float waitTime) {
    engine::Log::Info("Saving " + std::to_string(checkpointID));
    saveParams = std::make_unique<CheckpointSaveParams>();
    StartRoutine(SaveStateRoutine(waitTime));
}

engine::Routine CheckpointData::SaveStateRoutine(float waitTime) {
    if (waitTime > 0) co_await engine::WaitForSeconds{waitTime};
    auto started = std::chrono::steady_clock::now();
    // A restore that ends during the wait resets saveParams, so the set made in SaveState may be
    // gone by now.
    if (!saveParams) saveParams = std::make_unique<CheckpointSaveParams>();
    saveParams->audioSave = AmbientMusicSave::Capture();
    if (ReferenceTable* table = ReferenceTable::instance())
        for (const auto& save : table->data)
            if (save) save->AddToCheckpointSaveParams(*saveParams);
    std::string path = GetResourcesSaveFileName();
    if (engine::Files::CreateDirectories(std::filesystem::path(path).parent_path()))
        engine::Files::WriteAllText(path, RecordText(*saveParams));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    engine::Log::Error("Time taken on save " + std::to_string(ms % 1000));
    saveParams = std::make_unique<CheckpointSaveParams>();
}

void CheckpointData::ClearSaves() {
    // The match is case-sensitive and looks at the file name alone, so a folder called SAVES
    // higher up the path does not make its files match.
    for (const std::string& file : engine::Files::ListFiles(engine::Application::persistentDataPath()))
        if (std::filesystem::path(file).filename().string().find("SAVE") != std::string::npos)
            engine::Files::Delete(file);
}

}  // namespace tavlin
