// Checkpoint save and restore on a small stage.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/save/checkpoint_trigger.h"
#include "game/scripting/gameplay_action.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/save/checkpoint_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Vector3;

// A crate and a lever saved into the run-time file, a gate into the permanent file, and a
// checkpoint whose after-action is a counting action that the run-time file also holds.
constexpr const char* kStage = R"({"name": "stage", "objects": [
  {"name": "Table", "components": [{"type": "ReferenceTable"}]},
  {"id": "crate", "name": "Crate", "transform": {"position": [0, 0, 0]},
   "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "BoxCollider2D"},
                  {"type": "SpriteRenderer"}, {"type": "SpriteRendererSave"}]},
  {"id": "lever", "name": "Lever", "components": [{"type": "GameplayAction", "id": "counter", "fields": {"tag": "count"}}]},
  {"id": "gate", "name": "Gate", "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}]},
  {"id": "music", "name": "Music", "components": [
     {"type": "MusicEmiter"},
     {"type": "GA_PlayMusic", "id": "music-action", "fields": {"musicTriggerName": "Play_stage_music"}}]},
  {"id": "cp", "name": "Checkpoint1", "components": [
     {"type": "CheckpointData", "fields": {"checkpointID": 1, "saveFileName": "stage_",
        "generatedAtRuntime": [{"$ref": "crate"}, {"$ref": "lever"}],
        "generatedAtRuntimePermanent": [{"$ref": "gate"}],
        "afterActions": [{"$ref": "counter"}], "restoreMusic": {"$ref": "music-action"}}},
     {"type": "CheckpointTrigger", "fields": {"setCheckpoint": 1}},
     {"type": "BoxCollider2D", "fields": {"size": {"x": 2, "y": 2}}}]}]})";

// Fixture that loads the stage above anew for a test and keeps the four things the tests read: the
// checkpoint, the crate, the lever's counter and the gate's collider. The two helpers below give a
// saved state and a later one whose values differ, so an assertion can tell which of them a
// restore left behind.
class CheckpointSaveRestore : public CheckpointTest {
protected:
    void SetUp() override {
        CheckpointTest::SetUp();
        // The stage has to be loaded before the lookups below, which find their objects by name in
        // it.
        LoadStage(kStage);
        cp = Get<CheckpointData>("Checkpoint1");
        crate = Object("Crate");
        counter = Get<GameplayAction>("Lever");
        gate = Get<engine::BoxCollider2D>("Gate");
        // A failed assert in SetUp makes gtest skip the test body, so the tests can use the four
        // pointers without checking them again.
        ASSERT_TRUE(cp && crate && counter && gate);
    }

    // The state the save sees.
    void SetSavedState() {
        // These values differ from the authored ones (the crate starts at the origin). The alpha
        // of 0.5 has an exact binary form, so the saved text can be compared character by
        // character.
        crate->transform()->SetPosition({1, 2, 0});
        crate->GetComponent<engine::SpriteRenderer>()->SetColor({1, 0, 0, 0.5f});
        counter->timesUsed = 3;
        gate->SetEnabled(false);
    }
    // What play does after the save.
    void ChangeEverything() {
        // Position, colour, count and gate state all differ from what SetSavedState sets, so a
        // value that was not restored shows up as 5, 5 or 7 and not as a lucky match.
        crate->transform()->SetPosition({5, 5, 0});
        crate->GetComponent<engine::SpriteRenderer>()->SetColor({0, 1, 0, 1});
        counter->timesUsed = 7;
        gate->SetEnabled(true);
    }

    // The fixture does not own these objects. A test that destroys one has to stop using its
    // pointer.
    CheckpointData* cp = nullptr;
    engine::GameObject* crate = nullptr;
    GameplayAction* counter = nullptr;
    engine::BoxCollider2D* gate = nullptr;
};

TEST_F(CheckpointSaveRestore, RegistersAndWritesBothFilesOfItsChosenObjects) {
    // Loading the stage is enough to put the checkpoint into the static map under its
    // checkpointID, 1; no test code registers it.
    ASSERT_EQ(CheckpointData::checkpoints().count(1), 1u);
    SetSavedState();
    cp->SaveWhileGameplay();
    // The name is saveFileName, then the id, then a suffix: "stage_" and 1 give "stage_1". The
    // run-time and permanent files share one file name and differ by folder alone, while the
    // baseline has no suffix and lies under StreamingAssets.
    EXPECT_EQ(cp->GetGeneratedSaveFileName(), folder.path() + "/SAVES/stage_1_gameplayGenerated.save");
    EXPECT_EQ(cp->GetPersistentSaveFileName(), folder.path() + "/PERSISTENT_SAVES/stage_1_gameplayGenerated.save");
    EXPECT_EQ(cp->GetResourcesSaveFileName(), folder.path() + "/data/StreamingAssets/SAVES/stage_1.save");
    auto runtime = engine::ParseJson(Read(cp->GetGeneratedSaveFileName()), "runtime");
    auto permanent = engine::ParseJson(Read(cp->GetPersistentSaveFileName()), "permanent");
    ASSERT_TRUE(runtime && permanent);
    ASSERT_EQ((*runtime)["generatedParams"].size(), 2u) << "one set per root";
    // Sets follow the order of generatedAtRuntime, so index 0 is the crate and index 1 the lever.
    const auto& crateSet = (*runtime)["generatedParams"][0];
    EXPECT_EQ(crateSet["transforms"].size(), 1u);
    EXPECT_EQ(crateSet["rigidbodies"].size(), 1u);
    EXPECT_EQ(crateSet["colliders"].size(), 1u);
    // SpriteRendererSave and GameObjectSave are script components; the renderer is not.
    EXPECT_EQ(crateSet["monobehaviours"].size(), 2u);
    // saveJson is a string that itself holds JSON, written by the component's own save code. The
    // comparison is on exact text, so key order and number format count as part of the file format
    // here.
    EXPECT_EQ(crateSet["monobehaviours"][0]["saveJson"], R"({"r":1.0,"g":0.0,"b":0.0,"a":0.5,"disabled":false})");
    EXPECT_FALSE(crateSet.contains("alphas"));
    ASSERT_EQ((*permanent)["generatedParams"].size(), 1u);
    // The gate was switched off in SetSavedState, and its flag goes to the permanent file because
    // the gate is listed in generatedAtRuntimePermanent.
    EXPECT_EQ((*permanent)["generatedParams"][0]["colliders"][0]["cEnabled"], false);
}

// The permanent file outlives runs: one that does not read is kept aside before a save
// replaces it, and where no copy can be kept it is not written over.
TEST_F(CheckpointSaveRestore, ADamagedPermanentFileIsKeptAsideOrNotSavedOver) {
    const std::string path = cp->GetPersistentSaveFileName();
    // No save has run yet in this test, so the folder must be made by hand before a damaged file
    // can be planted in it.
    ASSERT_TRUE(engine::Files::CreateDirectories(cp->persistentSaveDirectory()));
    // Three ways to be damaged: text that is cut off, valid JSON that is an array instead of an
    // object, and an object that lacks generatedParams. The last two parse, so a check for valid
    // JSON alone would let them be overwritten.
    for (const char* damaged : {"{\"generatedParams\": [", "[1, 2]", "{\"other\": 1}"}) {
        // Frees the first copy name, so the copy of this round lands on the name ending in 1 again
        // and can be compared with this round's text.
        engine::Files::Delete(path + ".damaged-1");
        ASSERT_TRUE(engine::Files::WriteAllText(path, damaged));
        LogCapture log;
        cp->SaveWhileGameplay();
        EXPECT_EQ(Read(path + ".damaged-1"), damaged);
        EXPECT_TRUE(log.Contains(LogType::Error, "damaged checkpoint file kept as " + path + ".damaged-1")) << damaged;
        EXPECT_NE(engine::ParseJson(Read(path), "permanent"), std::nullopt) << "a fresh file beside it";
    }
    // The last round left a readable file, so this save has nothing to keep aside. The same
    // capture goes on collecting below, which is why the check for no "damaged" message has to
    // come before the next bad file is written.
    LogCapture log;
    cp->SaveWhileGameplay();  // a good file is simply replaced
    EXPECT_FALSE(log.Contains(LogType::Error, "damaged"));

    ASSERT_TRUE(engine::Files::WriteAllText(path, "not json"));
    engine::Files::Delete(path + ".damaged-1");
    // Sets up the case where no name is left for a copy. The save then has to choose between the
    // new state and the unreadable old text, and it keeps the old text.
    engine::testing_support::TakeEveryDamagedCopyName(path);
    cp->SaveWhileGameplay();
    EXPECT_TRUE(log.Contains(LogType::Error, "damaged checkpoint file cannot be kept aside; the file is not saved over"));
    EXPECT_EQ(Read(path), "not json");
}

// A restore has two phases. RestoreData raises the event, runs the after-actions and sets the
// restoring flag at once; the file records are applied during the following Step, which also
// clears the flag.
TEST_F(CheckpointSaveRestore, AfterActionsRunFirstAndTheFileRecordsWinAtTheEndOfTheFrame) {
    SetSavedState();
    cp->SaveWhileGameplay();
    ChangeEverything();
    LogCapture log;
    int restoringEvents = 0;
    // Adding the ids checks two things in one number: a single call with id 1 gives 1, while a
    // second call would give 2.
    CheckpointData::OnCheckpointRestoring.Subscribe([&](int id) { restoringEvents += id; });

    cp->RestoreData();
    EXPECT_EQ(restoringEvents, 1);
    // ChangeEverything left 7 and the counting action adds one, giving 8. The 3 from the file must
    // not be visible yet.
    EXPECT_EQ(counter->timesUsed, 8) << "the after-action ran inside the call";
    EXPECT_EQ(crate->transform()->position(), (Vector3{5, 5, 0})) << "no record yet";
    EXPECT_TRUE(TavlinGame::restoringCheckpoint());
    EXPECT_TRUE(log.Contains(LogType::Log, "Restoring: 1"));

    Step();
    EXPECT_EQ(crate->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(crate->GetComponent<engine::SpriteRenderer>()->color(), (engine::Color{1, 0, 0, 0.5f}));
    // The count goes 7, 8, 3. If the records were applied before the after-actions, it would end
    // at 4.
    EXPECT_EQ(counter->timesUsed, 3) << "the saved count overrides the after-action's";
    EXPECT_FALSE(gate->enabled()) << "from the permanent file";
    EXPECT_FALSE(TavlinGame::restoringCheckpoint());
    EXPECT_TRUE(log.Contains(LogType::Log, "Restoring from generated params 0"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Restoring from persistent params"));
    // The name in the message is the musicTriggerName of the action that restoreMusic refers to.
    EXPECT_TRUE(log.Contains(LogType::Log, "Restoring event from block: Play_stage_music"));
    EXPECT_FALSE(log.Contains(LogType::Log, "RESTORE FROM RESOURCES")) << "no baseline file";
    // A missing baseline file is an ordinary case: the step is passed over without an error.
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CheckpointSaveRestore, TheBaselineComesFirstAndTheSavedFilesWinOverIt) {
    SetSavedState();
    cp->SaveState(0);  // authoring save of the whole stage
    EXPECT_TRUE(engine::Files::Exists(cp->GetResourcesSaveFileName()));
    // Builds three layers that can be told apart: the baseline holds position (1, 2) and count 3,
    // the run-time file (3, 3) and 4, and live play (5, 5) and 7. Ending at (3, 3) and 4 shows the
    // run-time file was applied last.
    crate->transform()->SetPosition({3, 3, 0});
    counter->timesUsed = 4;
    cp->SaveWhileGameplay();
    // The music object is in neither list of the checkpoint, so its return to the origin can come
    // from the baseline alone and proves that file was applied too.
    Object("Music")->transform()->SetPosition({9, 9, 0});  // only the baseline knows the music object
    ChangeEverything();
    LogCapture log;
    cp->RestoreData();
    Step();
    EXPECT_TRUE(log.Contains(LogType::Log, "<color=blue>RESTORE FROM RESOURCES done</color>"));
    EXPECT_EQ(Object("Music")->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(crate->transform()->position(), (Vector3{3, 3, 0}));
    EXPECT_EQ(counter->timesUsed, 4);
}

TEST_F(CheckpointSaveRestore, ADamagedFileIsSkippedAndTheRestOfTheRestoreStillRuns) {
    SetSavedState();
    cp->SaveWhileGameplay();
    std::string good = Read(cp->GetPersistentSaveFileName());
    // Cuts the run-time file off in the middle of a record. The permanent file stays readable, so
    // the test can see whether one bad file stops the other.
    ASSERT_TRUE(engine::Files::WriteAllText(cp->GetGeneratedSaveFileName(), R"({"generatedParams":[{"transforms":[)"));
    ChangeEverything();
    LogCapture log;
    cp->RestoreData();
    Step();
    EXPECT_TRUE(log.Contains(LogType::Error, cp->GetGeneratedSaveFileName()));
    EXPECT_EQ(crate->transform()->position(), (Vector3{5, 5, 0})) << "nothing taken from the damaged file";
    EXPECT_FALSE(gate->enabled()) << "the permanent file is still read";
    EXPECT_FALSE(TavlinGame::restoringCheckpoint()) << "the clean-up still runs";
    EXPECT_TRUE(log.Contains(LogType::Log, "Restoring event from block: ")) << "the music step still runs";
    EXPECT_EQ(Read(cp->GetPersistentSaveFileName()), good) << "a good file is left as it is";
}

// A run-time or permanent file that did not read whole is kept aside as it was, so neither the
// restore nor the next save loses what was refused; what did read is restored.
TEST_F(CheckpointSaveRestore, AFileWithRefusedRecordsIsKeptAsideBeforeAnythingWritesOverIt) {
    // One kind of damage, with the text to plant. The flag says whether the gate's own record can
    // still be read out of that text.
    struct Case {
        const char* what;
        std::string text;
        bool gateRestored;  // the file's readable gate record still applies
    };
    SetSavedState();
    cp->SaveWhileGameplay();
    // Taken while the gate is off, so the record spliced into the cases below switches the gate
    // off when it is applied.
    const std::string goodPermanent = Read(cp->GetPersistentSaveFileName());
    // The last two cases cut the closing "]}" from a good file and append one bad element:
    // {"generatedParams":[{...}]} becomes {"generatedParams":[{...},3]}. This relies on compact
    // output in which the set list ends the file.
    const std::vector<Case> cases = {
        {"not JSON", R"({"generatedParams":[)", false},
        {"no set list", R"({"generatedParams":7})", false},
        {"a set that is not an object", goodPermanent.substr(0, goodPermanent.size() - 2) + R"(,3]})", true},
        {"a record of the wrong kind",
         goodPermanent.substr(0, goodPermanent.size() - 2) + R"(,{"transforms":[5]}]})", true},
    };
    for (bool permanent : {false, true}) {
        const std::string path = permanent ? cp->GetPersistentSaveFileName() : cp->GetGeneratedSaveFileName();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(permanent ? "permanent file, " : "run-time file, ") + c.what);
            // Writes both files readable again, so the one planted below is the only damaged file
            // in this round.
            cp->SaveWhileGameplay();
            engine::Files::Delete(path + ".damaged-1");
            ASSERT_TRUE(engine::Files::WriteAllText(path, c.text));
            // Turns the gate back on, so a gate that is off after the restore must have been
            // switched off by a file.
            ChangeEverything();
            LogCapture log;
            cp->RestoreData();
            Step();
            EXPECT_EQ(Read(path + ".damaged-1"), c.text);
            EXPECT_TRUE(log.Contains(LogType::Error, "damaged checkpoint file kept as " + path + ".damaged-1"));
            // In the run-time rounds the intact permanent file switches the gate off in any case,
            // so its state says something about the damaged text only when that text is the
            // permanent file.
            if (permanent) {
                EXPECT_EQ(gate->enabled(), !c.gateRestored);
            }
            cp->SaveWhileGameplay();
            EXPECT_EQ(Read(path + ".damaged-1"), c.text) << "the next save writes beside the copy";
            EXPECT_NE(engine::ParseJson(Read(path), "saved"), std::nullopt);
        }
    }
    // A file that reads whole is never copied.
    engine::Files::Delete(cp->GetGeneratedSaveFileName() + ".damaged-2");
    LogCapture log;
    cp->RestoreData();
    Step();
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_FALSE(engine::Files::Exists(cp->GetGeneratedSaveFileName() + ".damaged-2"));
}

TEST_F(CheckpointSaveRestore, ARecordWhoseObjectIsGoneDoesNothing) {
    SetSavedState();
    cp->SaveWhileGameplay();
    engine::DestroyNow(crate);
    // The fixture's pointer dangles once the object is destroyed, so it is cleared.
    crate = nullptr;
    // The after-action raises 9 to 10, then the lever's record sets 3. Reaching 3 shows that the
    // crate's unmatched records do not stop the set that follows them.
    counter->timesUsed = 9;
    LogCapture log;
    cp->RestoreData();
    Step();
    EXPECT_EQ(counter->timesUsed, 3);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CheckpointSaveRestore, NoSaveWhileARestoreRunsAndBoundariesWithoutChildrenKeepTheRuntimeFile) {
    SetSavedState();
    cp->SaveWhileGameplay();
    std::string runtime = Read(cp->GetGeneratedSaveFileName());
    // Sets the flag by hand to stand for a restore in progress. The objects are changed before the
    // save, so a save that went through would produce different text.
    TavlinGame::restoringCheckpoint(true);
    ChangeEverything();
    cp->SaveWhileGameplay();
    // The flag must be cleared here, or the boundary part below would be turned away by it and
    // would not reach the boundary check.
    TavlinGame::restoringCheckpoint(false);
    EXPECT_EQ(Read(cp->GetGeneratedSaveFileName()), runtime);

    // The checkpoint's own zone as a boundary: a child that does not exist counts as outside.
    cp->childrenBoundaries.emplace_back(cp->GetComponent<engine::BoxCollider2D>());
    // With no permanent roots that file is written with an empty list. This shows that the
    // boundary check holds back the run-time file alone.
    cp->generatedAtRuntimePermanent.clear();
    LogCapture log;
    cp->SaveWhileGameplay();
    EXPECT_TRUE(log.Contains(LogType::Log, "not both kids in. not saving in runtime"));
    EXPECT_EQ(Read(cp->GetGeneratedSaveFileName()), runtime);
    EXPECT_EQ(Read(cp->GetPersistentSaveFileName()), R"({"generatedParams":[]})");
}

TEST_F(CheckpointSaveRestore, TheTriggerFiresOnceForAChildAndTravelsInItsSaveText) {
    auto* trigger = Get<CheckpointTrigger>("Checkpoint1");
    // The stage text sets only a size on this collider, so the trigger component has made it a
    // trigger itself.
    EXPECT_TRUE(cp->GetComponent<engine::BoxCollider2D>()->isTrigger());
    auto* walker = engine::GameObject::Create("Walker");
    walker->SetTag("Disguise");
    auto* body = walker->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    walker->AddComponent<engine::BoxCollider2D>();
    // The zone is 2 wide around the origin, so x = 10 is well outside. The frame that follows
    // settles the walker there, and the later move is then a real entry into the zone.
    walker->transform()->SetPosition({10, 0, 0});
    Step();
    LogCapture log;
    walker->transform()->SetPosition({0, 0, 0});
    // The entry passes through the physics step to the trigger, then to the stage loader, which
    // makes the checkpoint current and has it save. The checks below follow that chain.
    Step(3);
    EXPECT_TRUE(trigger->used);
    EXPECT_TRUE(log.Contains(LogType::Log, "In checkpoint! 0"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Set the checkpoint: 1"));
    EXPECT_EQ(game->stageLoader->currentCheckpoint(), 1);
    EXPECT_TRUE(engine::Files::Exists(cp->GetGeneratedSaveFileName())) << "the stage loader had it save";
    EXPECT_EQ(trigger->ProcessSave(), R"({"used":true})");
    trigger->RestoreFromSave(R"({"used":false})");
    EXPECT_FALSE(trigger->used);
    trigger->RestoreFromSave("");
    EXPECT_FALSE(trigger->used);
    // A record without the key reads as the record's default, whatever the trigger holds.
    trigger->used = true;
    trigger->RestoreFromSave("{}");
    EXPECT_FALSE(trigger->used);
}

TEST_F(CheckpointSaveRestore, TheStageLoaderRestoresByKeyInsideTheCall) {
    SetSavedState();
    cp->SaveWhileGameplay();
    ChangeEverything();
    int restored = 0;
    game->stageLoader->OnCheckpointRestored.Subscribe([&](int key) { restored = key; });
    LogCapture log;
    game->stageLoader->RestoreCheckpointStatus(1);
    EXPECT_EQ(restored, 1);
    // Called through the stage loader, the flag is already down on return, unlike a direct
    // RestoreData, where it stays up until the next Step. The event has also been raised by then.
    EXPECT_FALSE(TavlinGame::restoringCheckpoint()) << "cleared as the call returns";
    EXPECT_TRUE(StageLoader::loadedFromCheckpoint());
    Step();
    EXPECT_EQ(crate->transform()->position(), (Vector3{1, 2, 0}));

    // An unknown key logs an error, yet the event is still raised with that key, so a listener
    // cannot take the event as proof that something was restored.
    game->stageLoader->RestoreCheckpointStatus(4);
    EXPECT_TRUE(log.Contains(LogType::Error, "Save restoration failed")) << "no checkpoint 4";
    EXPECT_EQ(restored, 4);
}

TEST_F(CheckpointSaveRestore, ClearSavesDeletesOnlyTopLevelSaveFiles) {
    // Puts a file into the SAVES sub-folder first, so the last check can show that clearing does
    // not go down into folders.
    cp->SaveWhileGameplay();
    engine::Files::WriteAllText(folder / "OLD_SAVE.dat", "x");
    engine::Files::WriteAllText(folder / "settings.json", "{}");
    CheckpointData::ClearSaves();
    EXPECT_FALSE(engine::Files::Exists(folder / "OLD_SAVE.dat"));
    EXPECT_TRUE(engine::Files::Exists(folder / "settings.json"));
    EXPECT_TRUE(engine::Files::Exists(cp->GetGeneratedSaveFileName())) << "sub-folders are left alone";
}

}  // namespace
}  // namespace tavlin::test
