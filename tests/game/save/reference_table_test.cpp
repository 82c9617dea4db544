/*
 * Checks how live components are turned into pairs of id texts, object id first and component id
 * second, and found again from them. Most tests load one small scene, let a frame pass and ask the
 * single table instance for lookups in both directions, including the misses. Others create or
 * destroy tables to pin down which one remains the instance. The last group builds on those
 * lookups: action and caller pairs, saved maps and single references go to JSON and back, with
 * null and unresolved entries on the way.
 */
#include "game/save/reference_table.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "game/registration.h"
#include "game/save/guid_touple.h"
#include "game/save/save_reference_dictionary.h"
#include "game/scripting/gameplay_action.h"
#include "tests/engine_fixture.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;

// A table listing the girl and a lamp; "Loose" carries a GameObjectSave the table does not
// list, "Bare" none at all.
constexpr const char* kScene = R"({"name": "ids", "objects": [
  {"id": "table-obj", "name": "Table", "components": [
    {"type": "ReferenceTable", "id": "table", "fields": {"data": [{"$ref": "girl-save"}, {"$ref": "lamp-save"}]}}]},
  {"id": "girl-id", "name": "Girl", "transformId": "girl-tr", "components": [
    {"type": "GameObjectSave", "id": "girl-save", "fields": {"values": [{"$ref": "girl-tr"}, {"$ref": "girl-save"}]}}]},
  {"id": "lamp-id", "name": "Lamp", "transformId": "lamp-tr", "components": [
    {"type": "GameObjectSave", "id": "lamp-save",
     "fields": {"values": [{"$ref": "lamp-tr"}, {"$ref": "lamp-save"}, {"$ref": "lamp-act"}]}},
    {"type": "GameplayAction", "id": "lamp-act"},
    {"type": "GameplayAction", "id": "lamp-unlisted"}]},
  {"id": "loose-id", "name": "Loose", "components": [
    {"type": "GameObjectSave", "id": "loose-save", "fields": {"values": [{"$ref": "loose-save"}]}}]},
  {"id": "bare-id", "name": "Bare", "components": [{"type": "GameplayAction", "id": "bare-act"}]}]})";

// Loading the scene is left to LoadIds and is not part of SetUp, because some tests must change
// the scene text or create a table before anything is loaded.
class ReferenceTableTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene text names component types as strings, so the types must be registered before
        // a scene that uses them is loaded.
        RegisterGameComponents();
    }
    void LoadIds() {
        LoadSceneText(kScene);
        Step();
        table = ReferenceTable::instance();
        ASSERT_NE(table, nullptr);
        std::vector<GameplayAction*> actions;
        GameObject::Find("Lamp")->GetComponents(actions);
        // Relies on GetComponents answering in the order of the scene text: lamp-act first,
        // lamp-unlisted second. With fewer than two actions, at() throws instead of reading past
        // the end.
        lampAction = actions.at(0);
        unlisted = actions.at(1);
    }
    ReferenceTable* table = nullptr;
    GameplayAction* lampAction = nullptr;
    // Sits on the lamp, but the lamp's GameObjectSave does not list it among its values.
    GameplayAction* unlisted = nullptr;
};

TEST_F(ReferenceTableTest, TheEmptyReferenceIsTwoAllZeroGuids) {
    EXPECT_EQ(StringTouple::Empty.t1, "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(StringTouple::Empty.t2, "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(StringTouple::Empty.IsNull());
    EXPECT_TRUE(StringTouple().IsNull());
    // One all-zero half is enough to make the whole reference null, even when the other half names
    // a real object.
    EXPECT_TRUE(StringTouple("girl-id", std::string(kEmptyGuid)).IsNull());
    EXPECT_FALSE(StringTouple("girl-id", "girl-tr").IsNull());
}

TEST_F(ReferenceTableTest, ComponentsAndIdsMapBothWays) {
    LoadIds();
    GameObject* girl = GameObject::Find("Girl");
    // A transform has its own component id, the scene's transformId, so it is named like any other
    // component.
    StringTouple girlId = table->GetIdByReference(girl->transform());
    EXPECT_EQ(girlId, StringTouple("girl-id", "girl-tr"));
    EXPECT_EQ(table->GetReferenceById(girlId), girl->transform());
    StringTouple actionId = table->GetIdByReference(lampAction);
    EXPECT_EQ(actionId, StringTouple("lamp-id", "lamp-act"));
    EXPECT_EQ(table->GetReferenceById<GameplayAction>(actionId), lampAction);
    std::vector<GameplayAction*> both{lampAction, nullptr};
    // The list keeps its length and order: the null in second place becomes Empty instead of being
    // dropped, so positions still match the source list.
    EXPECT_EQ(table->GetListOfIdByReference(both), (std::vector<StringTouple>{actionId, StringTouple::Empty}));
}

struct MissCase {
    const char* name;
    StringTouple id;
};

// Runs the test below once for each id in the list, with the scene loaded anew every time.
class Miss : public ReferenceTableTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(Miss, AnswersNoneWithoutAMessage) {
    LoadIds();
    // Capturing starts after the load, so messages from building the table do not count against
    // the lookup.
    LogCapture log;
    EXPECT_EQ(table->GetReferenceById(GetParam().id), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

// The last case is the subtle one: both halves exist, but lamp-act belongs to the lamp and not to
// the girl, so a component id must be looked up under its own object. The lambda turns the names
// into test names, which gtest wants unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ids, Miss,
    ::testing::Values(MissCase{"Empty", StringTouple::Empty}, MissCase{"AbsentInAFile", StringTouple()},
                      MissCase{"ZeroComponent", StringTouple("lamp-id", std::string(kEmptyGuid))},
                      MissCase{"ZeroObject", StringTouple(std::string(kEmptyGuid), "lamp-act")},
                      MissCase{"UnknownObject", StringTouple("nobody", "lamp-act")},
                      MissCase{"UnknownComponent", StringTouple("lamp-id", "nothing")},
                      MissCase{"ComponentOfAnotherObject", StringTouple("girl-id", "lamp-act")}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return std::string(info.param.name); });

TEST_F(ReferenceTableTest, ALookupForAnotherKindAnswersNone) {
    LoadIds();
    LogCapture log;
    // The id resolves to the girl's transform, which is not a GameplayAction. The typed lookup
    // answers null, the same as for an unknown id.
    EXPECT_EQ(table->GetReferenceById<GameplayAction>(StringTouple("girl-id", "girl-tr")), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ReferenceTableTest, ComponentsThatCannotBeNamedAnswerEmpty) {
    LoadIds();
    LogCapture log;
    EXPECT_EQ(table->GetIdByReference(nullptr), StringTouple::Empty);
    // No GameObjectSave on the object: silently.
    EXPECT_EQ(table->GetIdByReference(GameObject::Find("Bare")->GetComponent<GameplayAction>()), StringTouple::Empty);
    EXPECT_TRUE(log.entries().empty());
    // Listed object, unlisted component: the object's id with the all-zero component id.
    StringTouple half = table->GetIdByReference(unlisted);
    // The object half is real, but the pair still counts as null, so code that stores it cannot
    // get the component back.
    EXPECT_EQ(half, StringTouple("lamp-id", std::string(kEmptyGuid)));
    EXPECT_TRUE(half.IsNull());
    // An object the table does not hold: a warning.
    EXPECT_EQ(table->GetIdByReference(GameObject::Find("Loose")->transform()), StringTouple::Empty);
    // One entry in total, counted from the start of the capture: the unlisted component before it
    // added no message either.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);
    EXPECT_EQ(log.entries()[0].text,
              "The object Loose could not be found in the refernce table, keyReference table count is 2, keyId "
              "table count is 2");
}

TEST_F(ReferenceTableTest, AnObjectListedTwiceIsReportedAndKeepsItsFirstEntry) {
    // The capture must start before the load, because the duplicate is reported while the table is
    // being built.
    LogCapture log;
    std::string scene = kScene;
    const std::string once = R"([{"$ref": "girl-save"},)";
    // Splices a second girl entry into the scene text. The search text must match the scene's
    // spelling exactly; if it were not found, replace would throw out_of_range.
    scene.replace(scene.find(once), once.size(), R"([{"$ref": "girl-save"}, {"$ref": "girl-save"},)");
    LoadSceneText(scene);
    Step();
    EXPECT_TRUE(log.Contains(LogType::Error, "REGENERATE REFERENCE TABLE!!"));
    ReferenceTable* t = ReferenceTable::instance();
    // Three listed entries name two different objects, so the count is 2.
    EXPECT_EQ(t->keyIdCount(), 2u);
    EXPECT_EQ(t->GetIdByReference(GameObject::Find("Girl")->transform()), StringTouple("girl-id", "girl-tr"));
}

TEST_F(ReferenceTableTest, OfTwoTablesTheOneWithDataStays) {
    LoadIds();
    LogCapture log;
    // The table loaded first holds data, so it stays and the newcomer is removed during
    // AddComponent. The returned pointer must not be used.
    auto* second = GameObject::Create("Second")->AddComponent<ReferenceTable>();
    (void)second;  // destroyed inside its own creation
    EXPECT_TRUE(log.Contains(LogType::Error, "Two instances of reference table on the scene. Destroying second! "));
    EXPECT_EQ(ReferenceTable::instance(), table);
    EXPECT_EQ(GameObject::Find("Second")->GetComponent<ReferenceTable>(), nullptr);
}

TEST_F(ReferenceTableTest, AnEmptyFirstTableGivesWayToTheSecond) {
    // This table has no data. It serves as the instance as long as no other table appears.
    auto* first = GameObject::Create("First")->AddComponent<ReferenceTable>();
    EXPECT_EQ(ReferenceTable::instance(), first);
    LogCapture log;
    LoadSceneText(kScene);
    // Checked before Step: the empty table is replaced while the scene is still loading.
    EXPECT_TRUE(log.Contains(LogType::Error, "Two instances of reference table on the scene. Destroying first! "));
    EXPECT_EQ(GameObject::Find("First")->GetComponent<ReferenceTable>(), nullptr);
    Step();
    ReferenceTable* t = ReferenceTable::instance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->name(), "Table");
    EXPECT_EQ(t->keyIdCount(), 2u);
}

TEST_F(ReferenceTableTest, ADestroyedTableIsReplacedByTheNextOneFound) {
    LoadIds();
    engine::DestroyNow(table->gameObject());
    // The instance becomes null and does not keep pointing at the destroyed table. The fixture's
    // own pointer is stale from here on.
    EXPECT_EQ(ReferenceTable::instance(), nullptr);
    auto* next = GameObject::Create("Next")->AddComponent<ReferenceTable>();
    EXPECT_EQ(ReferenceTable::instance(), next);
}

// --- Saved pairs ----------------------------------------------------------------------------

TEST_F(ReferenceTableTest, AnActionAndItsCallerComeBackFromTheirIds) {
    LoadIds();
    GameObject* girl = GameObject::Find("Girl");
    ActionAndCaller pair(lampAction, girl);
    // The caller is a GameObject, which has no component id of its own, so it is saved under the
    // id pair of its transform.
    GuidTouple saved = GuidTouple::ProcessRefTouple(&pair);
    EXPECT_EQ(engine::DumpJson(engine::ordered_json(saved)),
              R"({"t1":{"t1":"lamp-id","t2":"lamp-act"},"t2":{"t1":"girl-id","t2":"girl-tr"}})");
    // Goes through text and back, so the pair recovered below rests on the ids alone and not on
    // anything live.
    engine::ordered_json j = engine::ordered_json::parse(engine::DumpJson(engine::ordered_json(saved)));
    GuidTouple read = j.get<GuidTouple>();
    auto back = GuidTouple::RecoverTouple(&read);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->t1.get(), lampAction);
    EXPECT_EQ(back->t2.get(), girl);

    ActionAndCaller noCaller(lampAction, nullptr);
    EXPECT_EQ(GuidTouple::ProcessRefTouple(&noCaller).t2, StringTouple::Empty);
    ActionAndCaller noAction(nullptr, girl);
    // Without an action the caller is dropped too: both halves are Empty although the girl was
    // given. A missing caller, by contrast, empties its own half alone.
    GuidTouple none = GuidTouple::ProcessRefTouple(&noAction);
    EXPECT_EQ(none.t1, StringTouple::Empty);
    EXPECT_EQ(none.t2, StringTouple::Empty);
    EXPECT_FALSE(GuidTouple::RecoverTouple(nullptr));
}

TEST_F(ReferenceTableTest, ASavedMapSkipsKeysThatNoLongerResolveOrRepeat) {
    LoadIds();
    GameObject* girl = GameObject::Find("Girl");
    GameObject* lamp = GameObject::Find("Lamp");
    // A vector of pairs has a fixed order, which makes the exact JSON below predictable. The
    // second entry has a null value on purpose.
    std::vector<std::pair<engine::Transform*, GameplayAction*>> entries{{girl->transform(), lampAction},
                                                                         {lamp->transform(), nullptr}};
    auto saved = SaveReferenceDictionary<engine::Transform, GameplayAction>::Create(&entries);
    ASSERT_TRUE(saved);
    // Keys and values are two parallel lists matched by index. The null value is written as the
    // all-zero pair, so the lists stay equally long.
    EXPECT_EQ(engine::DumpJson(engine::ordered_json(*saved)),
              R"({"keys":[{"t1":"girl-id","t2":"girl-tr"},{"t1":"lamp-id","t2":"lamp-tr"}],)"
              R"("values":[{"t1":"lamp-id","t2":"lamp-act"},{"t1":"00000000-0000-0000-0000-000000000000",)"
              R"("t2":"00000000-0000-0000-0000-000000000000"}]})");
    // A value is pushed with each key to keep the lists in step. Of the four keys, the repeated
    // girl and the unknown "gone" are skipped, which leaves two entries.
    saved->keys.push_back(saved->keys[0]);  // repeats the girl
    saved->values.push_back(saved->values[0]);
    saved->keys.push_back(StringTouple("gone", "gone"));
    saved->values.push_back(saved->values[0]);
    auto map = saved->GetDictionary();
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(girl->transform()), lampAction);
    // A null value does not remove its key: the lamp is still in the map, holding nullptr.
    EXPECT_EQ(map.at(lamp->transform()), nullptr);
    // A null pointer stands for a map that is absent, which gives no saved form at all instead of
    // an empty one.
    const std::vector<std::pair<engine::Transform*, GameplayAction*>>* absent = nullptr;
    EXPECT_FALSE((SaveReferenceDictionary<engine::Transform, GameplayAction>::Create(absent)));
}

TEST_F(ReferenceTableTest, AReferenceReadsFromAFileAndKeepsAbsentTexts) {
    StringTouple s;
    ASSERT_TRUE(engine::ReadKey(engine::ordered_json::parse(R"({"id":{"t1":"a"}})"), "id", s, "test"));
    // The text has no t2, so that half keeps what the target held before the read.
    EXPECT_EQ(s, StringTouple("a", ""));
    LogCapture log;
    StringTouple kept("x", "y");
    // A number where text is expected makes the read fail as a whole: it returns false, leaves the
    // target's old value alone and logs an error carrying the context name passed as the last
    // argument.
    EXPECT_FALSE(engine::ReadKey(engine::ordered_json::parse(R"({"id":{"t1":5}})"), "id", kept, "test"));
    EXPECT_EQ(kept, StringTouple("x", "y"));
    EXPECT_TRUE(log.Contains(LogType::Error, "test"));
}

}  // namespace
}  // namespace tavlin
