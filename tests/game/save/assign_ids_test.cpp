/*
 * Checks the passes that give a scene file the ids its save data refers to. AssignIds works on
 * parsed JSON and renews duplicates, while FillMissingIds edits the text in place and only adds
 * what is absent. The tests feed small inline scenes through a pass, then compare the result with
 * the report counts and the captured log. Since new GUIDs cannot be known beforehand, they check
 * how ids relate to each other or rename them in order of appearance. One test loads the result
 * into the engine for real lookups, and the last runs the file tool in a temporary directory.
 */
#include "game/save/assign_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"
#include "engine/scene/scene_data.h"
#include "game/registration.h"
#include "game/save/reference_table.h"
#include "game/scripting/gameplay_action.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using engine::LogCapture;
using engine::LogType;
using json = engine::ordered_json;

// A table, a lamp with an action and a child without ids, and an editor-only helper.
constexpr const char* kBare = R"({"name": "bare", "objects": [
  {"name": "Table", "components": [{"type": "ReferenceTable"}]},
  {"id": "lamp-id", "name": "Lamp", "components": [{"type": "GameplayAction", "fields": {"tag": "on"}}]},
  {"name": "Bulb", "parent": "lamp-id"},
  {"id": "helper-id", "name": "Helper", "tag": "EditorOnly", "components": [{"type": "GameplayAction"}]},
  {"name": "HelperChild", "parent": "helper-id"}]})";

class AssignIdsTest : public engine::test::EngineTest {
protected:
    // The engine is set up first, then the game's component types are registered, which the
    // loading test needs to turn names such as ReferenceTable into live components.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
    }
    // Returns the first match as a pointer into the object passed in, or null, so that object must
    // outlive the result. The object must already have a components array, because reading through
    // a const reference cannot create one.
    static const json* ComponentOfType(const json& object, const std::string& type) {
        for (const json& c : object["components"])
            if (c.value("type", "") == type) return &c;
        return nullptr;
    }
};

TEST_F(AssignIdsTest, GivesEveryPlayedObjectItsIdsAndItsListedComponents) {
    json scene = json::parse(kBare);
    IdPassReport report;
    ASSERT_TRUE(AssignIds(scene, "bare.json", &report));
    const json& objects = scene["objects"];
    std::set<std::string> all;
    std::vector<std::string> saves;
    // Only the first three objects are played; entries 3 and 4 are the editor-only helper and its
    // child, checked further down.
    for (size_t i = 0; i < 3; ++i) {
        const json& o = objects[i];
        ASSERT_TRUE(o.contains("id") && o.contains("transformId")) << o.dump();
        // The ordered JSON type keeps keys as they were inserted, so the first key here is also
        // the first one written to the file.
        EXPECT_EQ(o.begin().key(), "id") << "the id comes first";
        all.insert(o["id"].get<std::string>());
        all.insert(o["transformId"].get<std::string>());
        const json* save = ComponentOfType(o, "GameObjectSave");
        ASSERT_NE(save, nullptr);
        saves.push_back((*save)["id"]);
        // The transform first, then every component in order, this one included.
        std::vector<std::string> listed;
        for (const json& v : (*save)["fields"]["values"]) listed.push_back(v["$ref"]);
        std::vector<std::string> expected{o["transformId"]};
        for (const json& c : o["components"]) {
            all.insert(c["id"].get<std::string>());
            expected.push_back(c["id"]);
        }
        EXPECT_EQ(listed, expected);
    }
    EXPECT_EQ(objects[1]["id"], "lamp-id") << "an existing id is kept";
    // Three objects give an id and a transform id each. The components are two on Table, two on
    // Lamp and one on Bulb, counting the added saves, which makes 11. A repeated id would shrink
    // the set.
    EXPECT_EQ(all.size(), 3u * 2 + 5) << "every id is unique";
    for (const std::string& id : all) {
        // This is the one id in the played objects that was written by hand, so it is not expected
        // to have GUID form.
        if (id != "lamp-id") {
            EXPECT_TRUE(engine::Guid::IsGuid(id)) << id;
        }
    }
    // Editor-only objects and their children never reach the player: untouched.
    const json original = json::parse(kBare);
    EXPECT_EQ(objects[3], original["objects"][3]);
    EXPECT_EQ(objects[4], original["objects"][4]);
    // The table lists every GameObjectSave in file order.
    std::vector<std::string> data;
    for (const json& d : ComponentOfType(objects[0], "ReferenceTable")->at("fields")["data"]) data.push_back(d["$ref"]);
    EXPECT_EQ(data, saves);
    EXPECT_EQ(report.savesAdded, 3);
    EXPECT_EQ(report.tableEntries, 3);
}

TEST_F(AssignIdsTest, ASecondPassChangesNothing) {
    json scene = json::parse(kBare);
    ASSERT_TRUE(AssignIds(scene, "bare.json"));
    json again = scene;
    IdPassReport report;
    ASSERT_TRUE(AssignIds(again, "bare.json", &report));
    EXPECT_EQ(again, scene);
    // Comparing the JSON alone would miss a pass that did work and ended at the same result; the
    // counts must be zero as well.
    EXPECT_EQ(report.idsAssigned + report.idsRerolled + report.savesAdded + report.valuesAdded + report.valuesDropped, 0);
}

TEST_F(AssignIdsTest, DuplicatesAreRenewedAfterTheirFirstHolderAndStaleEntriesDropped) {
    json scene = json::parse(R"({"objects": [
      {"id": "same", "name": "First", "transformId": "t1", "components": [{"type": "GameplayAction", "id": "c1"}]},
      {"id": "same", "name": "Second", "transformId": "t2", "components": [
        {"type": "GameplayAction", "id": "c1"},
        {"type": "GameObjectSave", "id": "s2", "fields": {"values": [{"$ref": "gone"}, {"$ref": "t2"}, {"$ref": "t2"}, 5]}}]}]})");
    LogCapture log;
    IdPassReport report;
    ASSERT_TRUE(AssignIds(scene, "dup.json", &report));
    // The first holder in file order keeps an id, so references made to it stay valid, and the
    // later holder gets the new one.
    const json& second = scene["objects"][1];
    EXPECT_EQ(scene["objects"][0]["id"], "same");
    EXPECT_NE(second["id"], "same");
    EXPECT_EQ(scene["objects"][0]["components"][0]["id"], "c1");
    std::string renewed = second["components"][0]["id"];
    EXPECT_NE(renewed, "c1");
    EXPECT_TRUE(log.Contains(LogType::Log, "new id for Second, id: " + second["id"].get<std::string>()));
    // A renewed component id is logged under the name of the object that owns it, so both messages
    // name Second.
    EXPECT_TRUE(log.Contains(LogType::Log, "new id for Second, id: " + renewed));
    // One is the object id "same" and the other the component id "c1".
    EXPECT_EQ(report.idsRerolled, 2);
    // Dropped are "gone", which matches nothing, the second "t2", and the number 5, which is no
    // reference at all.
    EXPECT_EQ(report.valuesDropped, 3);
    std::vector<std::string> listed;
    for (const json& v : second["components"][1]["fields"]["values"]) listed.push_back(v["$ref"]);
    // The surviving "t2" stays in front. The action is listed under its renewed id, not the old
    // "c1", followed by the save itself.
    EXPECT_EQ(listed, (std::vector<std::string>{"t2", renewed, "s2"}));
    // A missing table gives a warning, not a failure: the pass above still returned true.
    EXPECT_TRUE(log.Contains(LogType::Warning, "no ReferenceTable"));
}

TEST_F(AssignIdsTest, TheWrittenSceneLoadsWithWorkingLookups) {
    json scene = json::parse(kBare);
    ASSERT_TRUE(AssignIds(scene, "bare.json"));
    LogCapture log;
    // Loading the formatted text, not the JSON object, also proves that the formatter's output can
    // be read back.
    LoadSceneText(FormatSceneJson(scene));
    Step();
    EXPECT_EQ(log.Count(LogType::Error), 0) << (log.entries().empty() ? "" : log.entries()[0].text);
    ReferenceTable* table = ReferenceTable::instance();
    ASSERT_NE(table, nullptr);
    auto* lamp = engine::GameObject::Find("Lamp");
    auto* action = lamp->GetComponent<GameplayAction>();
    StringTouple id = table->GetIdByReference(action);
    // The pair holds the owning object's id first and the component's own id second. The lookup
    // must work in both directions for a saved reference to be restored.
    EXPECT_EQ(id.t1, "lamp-id");
    EXPECT_EQ(id.t2, scene["objects"][1]["components"][0]["id"]);
    EXPECT_EQ(table->GetReferenceById(id), action);
    StringTouple bulb = table->GetIdByReference(engine::GameObject::Find("Bulb")->transform());
    // A transform is no entry of the components array, so its second part comes from the object's
    // transformId.
    EXPECT_EQ(bulb.t2, scene["objects"][2]["transformId"]);
}

TEST_F(AssignIdsTest, KeepsTheSceneLayoutReadable) {
    json scene = json::parse(R"({"name": "s", "objects": [{"id": "a", "name": "A", "transformId": "t",
      "transform": {"position": [0, 1.5, 0]}, "components": [{"type": "GameObjectSave", "id": "g",
      "fields": {"values": [{"$ref": "t"}, {"$ref": "g"}]}}]}]})");
    // Number arrays and "$ref" objects stay on one line, while other objects are spread out even
    // with a single key, as "transform" shows. Key order is kept and the text ends with a newline.
    EXPECT_EQ(FormatSceneJson(scene), R"({
  "name": "s",
  "objects": [
    {
      "id": "a",
      "name": "A",
      "transformId": "t",
      "transform": {
        "position": [0, 1.5, 0]
      },
      "components": [
        {
          "type": "GameObjectSave",
          "id": "g",
          "fields": {
            "values": [
              {"$ref": "t"},
              {"$ref": "g"}
            ]
          }
        }
      ]
    }
  ]
}
)");
}

// A scene in both of the layouts the stage files use, with a little missing everywhere: an
// object with no ids in the one-key-a-line layout, a component without an id, an object with no
// GameObjectSave, a save that lists nothing, a table short of entries, and an editor-only helper.
constexpr const char* kPartial = R"({"name": "fill", "objects": [
  {"id": "table", "transformId": "table-tf", "name": "Table", "components": [{"type": "ReferenceTable", "id": "table-c", "fields": {"data": [{"$ref": "table-save"}]}}, {"type": "GameObjectSave", "id": "table-save", "fields": {"values": [{"$ref": "table-tf"}, {"$ref": "table-c"}, {"$ref": "table-save"}], "dontSaveObject": false}}]},
  {
    "name": "Lamp",
    "components": [
      {"type": "GameplayAction", "fields": {"tag": "on"}},
      {"type": "GameObjectSave", "id": "lamp-save", "fields": {"values": [], "dontSaveObject": false}}
    ]
  },
  {"id": "bulb", "name": "Bulb",  "components": []},
  {"id": "helper", "name": "Helper", "tag": "EditorOnly", "components": [{"type": "GameplayAction"}]}
]}
)";

// The same text with each new GUID named G1, G2 ... in the order they first appear.
constexpr const char* kPartialFilled = R"({"name": "fill", "objects": [
  {"id": "table", "transformId": "table-tf", "name": "Table", "components": [{"type": "ReferenceTable", "id": "table-c", "fields": {"data": [{"$ref": "table-save"}, {"$ref": "lamp-save"}, {"$ref": "G1"}]}}, {"type": "GameObjectSave", "id": "table-save", "fields": {"values": [{"$ref": "table-tf"}, {"$ref": "table-c"}, {"$ref": "table-save"}], "dontSaveObject": false}}]},
  {
    "id": "G2", "transformId": "G3",
    "name": "Lamp",
    "components": [
      {"type": "GameplayAction", "id": "G4", "fields": {"tag": "on"}},
      {"type": "GameObjectSave", "id": "lamp-save", "fields": {"values": [{"$ref": "G3"}, {"$ref": "G4"}, {"$ref": "lamp-save"}], "dontSaveObject": false}}
    ]
  },
  {"id": "bulb", "transformId": "G5", "name": "Bulb",  "components": [{"type": "GameObjectSave", "id": "G1", "enabled": true, "fields": {"values": [{"$ref": "G5"}, {"$ref": "G1"}], "dontSaveObject": false}}]},
  {"id": "helper", "name": "Helper", "tag": "EditorOnly", "components": [{"type": "GameplayAction"}]}
]}
)";

// True when a fresh id (8-4-4-4-12 lowercase hex digits) starts at `i`.
bool AssignIdsGuidAt(const std::string& text, size_t i) {
    // The groups add up to 32 digits, and four hyphens bring the length to 36, the amount
    // NameGuids skips after a match.
    static const int groups[] = {8, 4, 4, 4, 12};
    for (int g = 0; g < 5; ++g) {
        if (g > 0) {
            // The length is tested before the character is read, so a candidate cut off by the end
            // of the text returns false.
            if (i >= text.size() || text[i] != '-') return false;
            ++i;
        }
        for (int k = 0; k < groups[g]; ++k, ++i) {
            if (i >= text.size()) return false;
            const char c = text[i];
            // Uppercase digits do not count. Hand-written ids such as "lamp-save" fail here and
            // stay as they are in the compared text.
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        }
    }
    return true;
}

// Makes filled text comparable with a fixed string. Each distinct GUID gets the next number at its
// first appearance, and everything else is copied character by character.
std::string NameGuids(const std::string& text) {
    constexpr size_t kGuidLength = 36;
    std::map<std::string, std::string> names;
    std::string out;
    // The header has no increment because the branches advance by different amounts, 36 for a GUID
    // and 1 otherwise.
    for (size_t i = 0; i < text.size();) {
        if (AssignIdsGuidAt(text, i)) {
            // For a GUID seen before, emplace inserts nothing and returns the existing entry, so
            // repeated references share a name. Bulb's new save becomes G1 because the table at
            // the top of the file mentions it first.
            auto [name, fresh] = names.emplace(text.substr(i, kGuidLength), "G" + std::to_string(names.size() + 1));
            out += name->second;
            i += kGuidLength;
        } else {
            out += text[i++];
        }
    }
    return out;
}

TEST_F(AssignIdsTest, TheFillOnlyPassAddsWhatIsMissingAndKeepsEveryOtherByte) {
    std::string text = kPartial;
    LogCapture log;
    IdFillReport report;
    ASSERT_TRUE(FillMissingIds(text, "fill.json", &report));
    // The whole text is compared, so even the double space after Bulb's name has to survive.
    EXPECT_EQ(NameGuids(text), kPartialFilled);
    // Lamp lacks its id, its transformId and its action's id; Bulb lacks its transformId and gets
    // a new save with an id of its own.
    EXPECT_EQ(report.idsAdded, 5);
    EXPECT_EQ(report.savesAdded, 1);
    // Lamp's empty list gains three entries and Bulb's new save lists two.
    EXPECT_EQ(report.valuesAdded, 5);
    EXPECT_EQ(report.tableEntriesAdded, 2);
    EXPECT_TRUE(log.Contains(LogType::Log, "fill.json: added GameObjectSave"));
    EXPECT_TRUE(log.Contains(LogType::Log, "fill.json: added reference entry lamp-save"));
    // What it leaves is complete for the full pass too, and a second fill adds nothing.
    json scene = json::parse(text);
    IdPassReport full;
    ASSERT_TRUE(AssignIds(scene, "fill.json", &full));
    EXPECT_EQ(full.idsAssigned + full.idsRerolled + full.savesAdded + full.valuesAdded + full.valuesDropped, 0);
    const std::string once = text;
    ASSERT_TRUE(FillMissingIds(text, "fill.json", &report));
    // The same report still held the first run's counts, so this also shows that a fill starts
    // counting from zero.
    EXPECT_FALSE(report.any());
    EXPECT_EQ(text, once);
}

TEST_F(AssignIdsTest, TheFillOnlyPassReportsADuplicateAndRefusesANonScene) {
    std::string text = R"({"objects": [{"id": "same", "transformId": "t1", "components": []}, {"id": "same", "transformId": "t2", "components": []}]})";
    LogCapture log;
    ASSERT_TRUE(FillMissingIds(text, "dup.json"));
    // These objects have no name, so the warning calls them 'GameObject'. A duplicate does not
    // make the fill fail.
    EXPECT_TRUE(log.Contains(LogType::Warning, "id same of 'GameObject' is used twice"));
    EXPECT_EQ(json::parse(text)["objects"][1]["id"], "same") << "the fill pass renews nothing";
    // The three cases are a root that is no object, an objects value that is no array, and text
    // that breaks off. In each the caller's string must come back unchanged.
    for (const char* bad : {R"([1, 2])", R"({"objects": 3})", R"({"objects": [ )"}) {
        std::string t = bad;
        EXPECT_FALSE(FillMissingIds(t, "bad.json")) << bad;
        EXPECT_EQ(t, bad);
    }
}

TEST_F(AssignIdsTest, TheToolRewritesTheFileAndLeavesABadOneAlone) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("tavlin_assign_ids_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto good = dir / "good.json";
    auto bad = dir / "bad.json";
    ASSERT_TRUE(engine::Files::WriteAllText(good, kBare));
    ASSERT_TRUE(engine::Files::WriteAllText(bad, R"({"objects": [ )"));
    // The tool returns 0 on success and 1 on failure, in the manner of a process exit code.
    EXPECT_EQ(AssignMissingIds(good.string()), 0);
    auto written = engine::Files::ReadAllText(good);
    ASSERT_TRUE(written);
    auto parsed = json::parse(*written);
    EXPECT_TRUE(parsed["objects"][0].contains("id"));
    LogCapture log;
    EXPECT_EQ(AssignMissingIds(bad.string()), 1);
    // The broken file has to keep its exact text, so a scene with a syntax error is not lost by
    // running the tool on it.
    EXPECT_EQ(*engine::Files::ReadAllText(bad), R"({"objects": [ )");
    EXPECT_EQ(AssignMissingIds((dir / "missing.json").string()), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavlin
