/*
 * Checks how a GameplayAction writes its state as a JSON record and takes it back. A scene with a
 * reference table, a girl and a lamp is loaded first, because the caller is stored as a pair of
 * ids and the table links those ids to objects in both directions. The tests compare whole
 * records, carry a record from one action to another, or feed handwritten records to an action
 * whose values are known beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/registration.h"
#include "game/save/reference_table.h"
#include "game/scripting/gameplay_action.h"
#include "tests/engine_fixture.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;

// A table, the girl, and a lamp whose action is listed with the lamp.
constexpr const char* kSaveScene = R"({"name": "save", "objects": [
  {"id": "table-obj", "name": "Table", "components": [
    {"type": "ReferenceTable", "id": "table", "fields": {"data": [{"$ref": "girl-save"}, {"$ref": "lamp-save"}]}}]},
  {"id": "girl-id", "name": "Girl", "transformId": "girl-tr", "components": [
    {"type": "GameObjectSave", "id": "girl-save", "fields": {"values": [{"$ref": "girl-tr"}, {"$ref": "girl-save"}]}}]},
  {"id": "lamp-id", "name": "Lamp", "transformId": "lamp-tr", "components": [
    {"type": "GameObjectSave", "id": "lamp-save",
     "fields": {"values": [{"$ref": "lamp-tr"}, {"$ref": "lamp-save"}, {"$ref": "lamp-act"}]}},
    {"type": "GameplayAction", "id": "lamp-act", "fields": {"oneTime": true, "timeUntilNextAction": 2}},
    {"type": "GameplayAction", "id": "lamp-act2", "fields": {"oneTime": false, "timeUntilNextAction": 2}}]}]})";

class GameplayActionSaveTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene text names its components by type, so the types have to be registered before
        // it is loaded.
        RegisterGameComponents();
        LoadSceneText(kSaveScene);
        Step();  // the table starts
        girl = GameObject::Find("Girl");
        std::vector<GameplayAction*> actions;
        GameObject::Find("Lamp")->GetComponents(actions);
        // Components come back in authored order: lamp is lamp-act, with oneTime set, and other is
        // lamp-act2, without it.
        lamp = actions.at(0);
        other = actions.at(1);
    }
    GameObject* girl = nullptr;
    GameplayAction* lamp = nullptr;
    GameplayAction* other = nullptr;
};

TEST_F(GameplayActionSaveTest, AFreshActionSavesItsDefaultsAndTheEmptyCaller) {
    auto* fresh = GameObject::Create("Fresh")->AddComponent<GameplayAction>();
    // The text is compared whole, so key order and number format count too: timesUsed is a float
    // and is written as 0.0. A missing caller still gets both id keys.
    EXPECT_EQ(fresh->ProcessSave(),
              R"({"usedAtleastOnce":false,"used":false,"timesUsed":0.0,"currentTime":0.0,"checkForNext":false,)"
              R"("oneTime":false,"wasOneTimeSet":true,"objectUsingId":{"t1":"00000000-0000-0000-0000-000000000000",)"
              R"("t2":"00000000-0000-0000-0000-000000000000"}})");
}

TEST_F(GameplayActionSaveTest, APendingActionSavesItsCountsDelayAndCallerInKeyOrder) {
    lamp->Action(girl);
    // The authored delay is 2, so after 0.1 the next step is still pending. The record must
    // therefore hold both the elapsed time and checkForNext.
    lamp->ExecuteStep(0.1f);
    EXPECT_EQ(lamp->ProcessSave(),
              R"({"usedAtleastOnce":true,"used":true,"timesUsed":1.0,"currentTime":0.1,"checkForNext":true,)"
              R"("oneTime":true,"wasOneTimeSet":true,"objectUsingId":{"t1":"girl-id","t2":"girl-tr"}})");
}

TEST_F(GameplayActionSaveTest, ARecordComesBackIntoAnotherAction) {
    lamp->Action(girl);
    lamp->ExecuteStep(0.5f);
    other->RestoreFromSave(lamp->ProcessSave());
    EXPECT_TRUE(other->usedAtleastOnce);
    EXPECT_TRUE(other->used);
    EXPECT_EQ(other->timesUsed, 1);
    EXPECT_FLOAT_EQ(other->currentTime, 0.5f);
    EXPECT_TRUE(other->checkForNext);
    // This action was authored with oneTime false, so true can only have come from the record.
    EXPECT_TRUE(other->oneTime);
    EXPECT_EQ(other->objectUsing.get(), girl);
    // Saving again must give the same text, which also covers the keys not checked one by one
    // above.
    EXPECT_EQ(other->ProcessSave(), lamp->ProcessSave());
}

struct RestoreCase {
    const char* name;
    const char* text;
    // Expected on an action that starts as authored (oneTime false) with timesUsed 7 and a caller.
    float timesUsed;
    bool used;
    bool oneTime;
    bool checkForNext;
    // Kept means that the caller set before the restore is still there. Otherwise girlIsCaller
    // chooses between the girl and no caller.
    bool callerKept;
    bool girlIsCaller;
    const char* error;  // fragment of the logged error, or null
};

class Restore : public GameplayActionSaveTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(Restore, TakesWhatTheRecordHolds) {
    const RestoreCase& c = GetParam();
    GameObject* stranger = GameObject::Create("Stranger");
    // No record below holds 7, so the count tells a value left alone (7) from a key that was
    // absent and fell back to its default (0).
    other->timesUsed = 7;
    other->objectUsing = stranger;
    LogCapture log;
    other->RestoreFromSave(c.text);
    EXPECT_EQ(other->timesUsed, c.timesUsed);
    EXPECT_EQ(other->used, c.used);
    EXPECT_EQ(other->oneTime, c.oneTime);
    EXPECT_EQ(other->checkForNext, c.checkForNext);
    GameObject* expected = c.callerKept ? stranger : (c.girlIsCaller ? girl : nullptr);
    EXPECT_EQ(other->objectUsing.get(), expected);
    if (c.error)
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << "log: " << (log.entries().empty() ? "" : log.entries()[0].text);
    else
        EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Text that doesn't parse leaves the action as it was, with count 7 and its caller. Text that
// parses is applied even with one bad key: "many" gives a count of 0 and an error, while used
// still becomes true. A parsed record without caller ids clears the caller, and an unknown t1
// gives none even when t2 is a known transform.
INSTANTIATE_TEST_SUITE_P(
    Records, Restore,
    ::testing::Values(
        RestoreCase{"EmptyTextChangesNothing", "", 7, false, false, false, true, false, nullptr},
        RestoreCase{"WithoutWasOneTimeSetTheAuthoredFlagStays",
                    R"({"used":true,"timesUsed":2.0,"oneTime":true,"wasOneTimeSet":false,)"
                    R"("objectUsingId":{"t1":"girl-id","t2":"girl-tr"}})",
                    2, true, false, false, false, true, nullptr},
        RestoreCase{"AnOlderRecordWithoutTheFlagKeyAlsoKeepsIt", R"({"used":true,"timesUsed":3.0,"oneTime":true})", 3,
                    true, false, false, false, false, nullptr},
        RestoreCase{"WithTheFlagOneTimeIsTaken", R"({"oneTime":true,"wasOneTimeSet":true,"checkForNext":true})", 0,
                    false, true, true, false, false, nullptr},
        RestoreCase{"AnUnknownCallerReadsAsNone",
                    R"({"timesUsed":1.0,"objectUsingId":{"t1":"nobody","t2":"girl-tr"}})", 1, false, false, false,
                    false, false, nullptr},
        RestoreCase{"DamagedTextIsReportedAndChangesNothing", R"({"timesUsed":1.0,)", 7, false, false, false, true,
                    false, "action 'Lamp'"},
        RestoreCase{"AKeyOfTheWrongTypeKeepsItsValue", R"({"timesUsed":"many","used":true})", 0, true, false, false,
                    false, false, "timesUsed"}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// The flag is set only if the routine is resumed after its first wait, so a routine stopped before
// that leaves it false. The pointed-to bool must outlive the routine.
engine::Routine SetAfterAFrame(bool* flag) {
    co_await engine::WaitForNextFrame{};
    *flag = true;
}

TEST_F(GameplayActionSaveTest, RestoringStopsTheActionsRoutinesEvenForAnEmptyText) {
    bool ran = false;
    other->StartRoutine(SetAfterAFrame(&ran));
    other->RestoreFromSave("");
    // This is the step that would resume a routine still alive; without it the flag would be false
    // in any case.
    Step();
    EXPECT_FALSE(ran);
}

TEST_F(GameplayActionSaveTest, WithoutATableTheCallerIsSavedAsEmpty) {
    // With the table gone nothing can turn the girl into ids. She is still a valid caller, and the
    // save goes through with the empty pair.
    engine::DestroyNow(GameObject::Find("Table"));
    lamp->Action(girl);
    EXPECT_NE(lamp->ProcessSave().find(R"("objectUsingId":{"t1":"00000000-0000-0000-0000-000000000000")"),
              std::string::npos);
}

}  // namespace
}  // namespace tavlin
