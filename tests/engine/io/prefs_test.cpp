/*
 * Checks the typed settings held in memory and their trip through prefs.json, including files that
 * are damaged, partly bad or unreadable. Prefs is static state, so the fixture resets it around
 * each test. Load picks the folder and replaces what is in memory, and Save writes to that folder,
 * so a test that saves calls Load first. When Load meets a file it can neither read nor keep
 * aside, later saves fail so that the file survives.
 */
#include "engine/io/prefs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "temp_folder.h"

namespace engine {
namespace {

using testing_support::TakeEveryDamagedCopyName;
using testing_support::TempFolder;

// Gives each test a folder of its own but leaves Load to the test, which may first want to write a
// file, set values or have no folder at all.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Reset(); }
    void TearDown() override { Prefs::Reset(); }

    TempFolder dir;
    std::string file() const { return dir / "prefs.json"; }
};

TEST_F(PrefsTest, ValuesSurviveSaveAndLoadWithTheirTypes) {
    Prefs::Load(dir.path());
    Prefs::SetInt("showLog", 1);
    Prefs::SetFloat("menu_volume_music", 2.0f);
    Prefs::SetFloat("menu_volume_sfx", 0.1f);
    Prefs::SetString("InputData", "{\"keys\":[1,2]}");
    ASSERT_TRUE(Prefs::Save());
    // Entries come out in the order they were set. The type stands beside the value, so a reader
    // need not guess it from the number.
    EXPECT_EQ(Files::ReadAllText(file()),
              R"({"showLog":{"type":"int","value":1},"menu_volume_music":{"type":"float","value":2.0},)"
              R"("menu_volume_sfx":{"type":"float","value":0.1},)"
              R"("InputData":{"type":"string","value":"{\"keys\":[1,2]}"}})");

    // Empties memory, so the values checked below can only come from the file.
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("showLog"));
    LogCapture log;
    Prefs::Load(dir.path());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(Prefs::GetInt("showLog"), 1);
    EXPECT_EQ(Prefs::GetFloat("menu_volume_music"), 2.0f);
    EXPECT_EQ(Prefs::GetInt("menu_volume_music", -1), -1);  // 2.0 stayed a float
    EXPECT_EQ(Prefs::GetFloat("menu_volume_sfx"), 0.1f);
    EXPECT_EQ(Prefs::GetString("InputData"), "{\"keys\":[1,2]}");
}

TEST_F(PrefsTest, GetOfAnotherTypeGivesTheDefault) {
    Prefs::SetInt("show_subs", 1);
    Prefs::SetString("localeName", "fr");
    Prefs::SetFloat("menu_volume_sfx", 0.5f);
    // Numbers are not converted between types: the stored int 1 is not given as 1.0, the caller's
    // default is.
    EXPECT_EQ(Prefs::GetFloat("show_subs", 7.5f), 7.5f);
    EXPECT_EQ(Prefs::GetString("show_subs", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("localeName", 3), 3);
    EXPECT_EQ(Prefs::GetInt("menu_volume_sfx", 4), 4);
    EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    // Setting another type replaces the old value and type.
    Prefs::SetFloat("show_subs", 0.25f);
    EXPECT_EQ(Prefs::GetInt("show_subs", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("show_subs"), 0.25f);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    // Deleting a key that was never set is allowed.
    Prefs::DeleteKey("never");
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, NonFiniteFloatIsRefused) {
    LogCapture log;
    Prefs::SetFloat("menu_volume_music", 0.7f);
    Prefs::SetFloat("menu_volume_music", std::nanf(""));
    // The refused NaN must not disturb the value set before it.
    EXPECT_EQ(Prefs::GetFloat("menu_volume_music"), 0.7f);
    EXPECT_TRUE(log.Contains(LogType::Error, "menu_volume_music"));
}

TEST_F(PrefsTest, MissingFileIsEmptyWithoutAnError) {
    LogCapture log;
    // The folder doesn't exist yet, as on a first start, so this is no error.
    Prefs::Load(dir / "fresh");
    EXPECT_FALSE(Prefs::HasKey("showLog"));
    EXPECT_TRUE(log.entries().empty());
    Prefs::SetInt("showLog", 0);
    EXPECT_TRUE(Prefs::Save());  // creates the folder
    EXPECT_TRUE(Files::Exists(dir / "fresh/prefs.json"));
}

TEST_F(PrefsTest, SaveWithoutAFolderFails) {
    LogCapture log;
    // Only Reset has run, so Prefs has no folder to save to. Setting a value still works in
    // memory.
    Prefs::SetInt("a", 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndReadAsEmpty) {
    // One text that breaks off, and two that are valid JSON but not an object at the top.
    const char* damaged[] = {"{\"showLog\":{\"type\":\"int\",", "[1,2,3]", "\"text\""};
    for (const char* text : damaged) {
        // A new folder for each text, so that the copy is number 1 each time.
        TempFolder folder;
        ASSERT_TRUE(Files::WriteAllText(folder / "prefs.json", text));
        LogCapture log;
        Prefs::Load(folder.path());
        EXPECT_TRUE(log.Contains(LogType::Error, "prefs.json")) << text;
        EXPECT_FALSE(Prefs::HasKey("showLog"));
        // The file is moved, not copied: the old name is free and the bytes are found under the
        // new one.
        EXPECT_FALSE(Files::Exists(folder / "prefs.json"));
        EXPECT_EQ(Files::ReadAllText(folder / "prefs.json.damaged-1"), text);
        // Saving writes a fresh file and leaves the damaged one alone.
        Prefs::SetInt("showLog", 1);
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(Files::ReadAllText(folder / "prefs.json.damaged-1"), text);
        Prefs::Load(folder.path());
        EXPECT_EQ(Prefs::GetInt("showLog"), 1);
    }
}

// A damaged file that cannot be moved aside is not saved over either.
TEST_F(PrefsTest, ADamagedFileThatCannotBeKeptAsideIsNotSavedOver) {
    ASSERT_TRUE(Files::WriteAllText(file(), "[1,2,3]"));
    // With the names for damaged copies taken, Load has nowhere to move the file.
    TakeEveryDamagedCopyName(file());
    LogCapture log;
    Prefs::Load(dir.path());
    EXPECT_TRUE(log.Contains(LogType::Error, "prefs.json: unreadable settings cannot be kept aside; the file is not saved over"));
    Prefs::SetInt("showLog", 1);
    EXPECT_FALSE(Prefs::Save());
    // This is the one copy of the player's data, so it must still hold the same bytes after the
    // failed save.
    EXPECT_EQ(Files::ReadAllText(file()), "[1,2,3]");
}

// Many keys read in linear time, keep their order when saved, and delete cleanly.
TEST_F(PrefsTest, ManyKeysKeepTheirOrderAndLookUps) {
    std::string text = "{";
    // Builds {"k0":{...},"k1":{...}, and so on up to k49999, with a comma before each entry but
    // the first.
    for (int i = 0; i < 50000; ++i)
        text += (i ? "," : "") + std::string("\"k") + std::to_string(i) + R"(":{"type":"int","value":)" + std::to_string(i) + "}";
    ASSERT_TRUE(Files::WriteAllText(file(), text + "}"));
    Prefs::Load(dir.path());
    EXPECT_EQ(Prefs::GetInt("k49999"), 49999);
    // Taking out an early key must not upset the look-up of those after it: k2 still gives 2, not
    // its neighbour's 3.
    Prefs::DeleteKey("k1");
    EXPECT_FALSE(Prefs::HasKey("k1"));
    EXPECT_EQ(Prefs::GetInt("k2"), 2);
    // A changed key keeps its place and a new one goes to the end, which the first and last parts
    // of the saved text show.
    Prefs::SetInt("k2", -2);
    Prefs::SetInt("new", 7);
    ASSERT_TRUE(Prefs::Save());
    const std::string saved = Files::ReadAllText(file()).value_or("");
    EXPECT_TRUE(saved.starts_with(R"({"k0":{"type":"int","value":0},"k2":{"type":"int","value":-2},"k3":)")) << saved.substr(0, 80);
    EXPECT_TRUE(saved.ends_with(R"("new":{"type":"int","value":7}})"));
}

// The file read, one key set, and saved again: what memory held, as text.
std::string PrefsReadAndWritten(const std::string& text) {
    TempFolder folder;
    EXPECT_TRUE(Files::WriteAllText(folder / "prefs.json", text));
    LogCapture log;
    Prefs::Load(folder.path());
    EXPECT_EQ(log.Count(LogType::Error), 0) << text;
    Prefs::SetInt("written", 1);
    EXPECT_TRUE(Prefs::Save());
    return Files::ReadAllText(folder / "prefs.json").value_or("");
}

// Entries laid out by hand read as the full parse reads them (an extra member in each entry
// sends a file the full way): kinds of numbers, escapes, text beyond ASCII, a repeated key.
TEST_F(PrefsTest, EntriesReadAlikeWhicheverWayTheFileIsRead) {
    const char* entries[] = {
        R"({"type":"int","value":-7})",
        R"( { "type" : "int" , "value" : 3.0 } )",  // a whole number written as a float
        R"({"type":"int","value":2147483647})",
        R"({"type":"float","value":1e-3})",
        R"({"type":"float","value":2})",
        R"({"type":"float","value":-0.0})",
        R"({"type":"string","value":"tab\t \"quoted\" \\ \/ \u00e9 \ud83d\ude00"})",
        "{\"type\":\"string\",\"value\":\"za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xe6\x97\xa5\xe6\x9c\xac\"}",
        R"({"type":"string","value":""})",
    };
    for (std::string entry : entries) {
        SCOPED_TRACE(entry);
        std::string extra = entry;
        // Goes in before the last brace: {"type":"int","value":-7} becomes
        // {"type":"int","value":-7,"extra":0}.
        extra.insert(extra.rfind('}'), R"(,"extra":0)");
        // Puts the entry between two uses of the key "first", under a key with an escape and with
        // loose spacing, so these are covered for every entry.
        auto file = [](const std::string& e) {
            return "{\n  \"first\": {\"type\":\"int\",\"value\":1},\n  \"k\\u00e9y\" : " + e + " ,\n"
                   "  \"first\": {\"type\":\"string\",\"value\":\"again\"}\n}\n";
        };
        const std::string plain = PrefsReadAndWritten(file(entry));
        // Equal text means that both ways gave the same values and types, and that the extra
        // member is not saved.
        EXPECT_EQ(plain, PrefsReadAndWritten(file(extra)));
        // The repeated key takes its last value but keeps its first place, and the escaped é is
        // written as plain UTF-8. The literal is in pieces because a raw string has no escapes.
        EXPECT_TRUE(plain.starts_with(R"({"first":{"type":"string","value":"again"},"k)" "\xc3\xa9" R"(y":)")) << plain;
    }
}

// A file laid out by hand that reads whole is memory as it is: a save leaves it alone.
TEST_F(PrefsTest, AFileReadWholeIsNotWrittenBackUnchanged) {
    // The spacing, the escapes and the repeated key would not outlast a rewrite, which comes out
    // compact, so finding the same text later proves that Save wrote nothing.
    const std::string text =
        "{ \"showLog\" : { \"type\" : \"int\", \"value\" : 1 },\r\n"
        "\t\"name\":{\"type\":\"string\",\"value\":\"\\u00e9l\\u00e8ve \xe2\x82\xac\"},\n"
        "  \"showLog\":{\"type\":\"int\",\"value\":2}, \"volume\":{\"type\":\"float\",\"value\":0.25}\n}\n";
    ASSERT_TRUE(Files::WriteAllText(file(), text));
    LogCapture log;
    Prefs::Load(dir.path());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(Prefs::GetInt("showLog"), 2);
    EXPECT_EQ(Prefs::GetString("name"), "\xc3\xa9l\xc3\xa8ve \xe2\x82\xac");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Files::ReadAllText(file()), text);
    // No damaged copy was made beside it either.
    EXPECT_EQ(Files::ListFiles(dir.path()).size(), 1u);
}

// A file the program may not read may still hold the player's settings: it is never replaced.
TEST_F(PrefsTest, UnreadableFileIsNeverSavedOver) {
    namespace fs = std::filesystem;
    // asRootToo marks a case that also holds for root, and make creates the unreadable thing at
    // the given path.
    struct Case {
        const char* name;
        bool asRootToo;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"no read permission", false, [](const std::string& path) {
             // A failed ASSERT leaves only this lambda, not the test that calls it.
             ASSERT_TRUE(Files::WriteAllText(path, R"({"volume":{"type":"int","value":7}})"));
             fs::permissions(path, fs::perms::none);
         }},
        {"a folder", true, [](const std::string& path) { fs::create_directories(path + "/inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (geteuid() == 0 && !c.asRootToo) continue;  // root reads anything
        TempFolder folder;
        std::string path = folder / "prefs.json";
        c.make(path);
        LogCapture log;
        Prefs::Load(folder.path());
        EXPECT_TRUE(log.Contains(LogType::Error, "not saved over"));
        Prefs::SetInt("volume", 3);
        EXPECT_FALSE(Prefs::Save());
        // Save has to report the refusal itself; the error from Load may be long past by then.
        EXPECT_TRUE(log.Contains(LogType::Error, "prefs.json: not saved"));
        // Gives the owner access again, or the comparison below could not read the file.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        if (fs::is_directory(path)) {
            EXPECT_TRUE(fs::is_directory(path + "/inside"));
        } else {
            EXPECT_EQ(Files::ReadAllText(path), R"({"volume":{"type":"int","value":7}})");
        }
        // Folders are not counted, hence 0 for that case. Either way nothing was put beside the
        // path.
        EXPECT_EQ(Files::ListFiles(folder.path()).size(), fs::is_directory(path) ? 0u : 1u);
    }
}

TEST_F(PrefsTest, BadEntriesAreLoggedGoodOnesKept) {
    // Three of the five entries are bad, each in its own way: a value that doesn't fit its type, a
    // type that is not known, and an entry that is not an object.
    ASSERT_TRUE(Files::WriteAllText(file(), R"({"showLog":{"type":"int","value":1},)"
                                            R"("showStates":{"type":"int","value":"yes"},)"
                                            R"("post_process":{"type":"bool","value":true},)"
                                            R"("localeName":"fr",)"
                                            R"("menu_volume_sfx":{"type":"float","value":0.5}})"));
    LogCapture log;
    Prefs::Load(dir.path());
    EXPECT_TRUE(log.Contains(LogType::Error, "\"showStates\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"post_process\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"localeName\""));
    EXPECT_EQ(Prefs::GetInt("showLog"), 1);
    EXPECT_EQ(Prefs::GetFloat("menu_volume_sfx"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("showStates"));
    // The original is kept, since saving would drop the entries that could not be read.
    EXPECT_TRUE(Files::Exists(file() + ".damaged-1"));
}

TEST_F(PrefsTest, EmptyFileIsNoRecord) {
    // Nothing can be lost from an empty file, so it counts as a missing one: no error is logged
    // and it is not moved aside.
    ASSERT_TRUE(Files::WriteAllText(file(), ""));
    LogCapture log;
    Prefs::Load(dir.path());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(Files::Exists(file()));
}

TEST_F(PrefsTest, LoadReplacesWhatIsInMemory) {
    Prefs::SetInt("stale", 1);
    Prefs::Load(dir.path());
    // The folder holds no file, yet Load still clears the value set before it.
    EXPECT_FALSE(Prefs::HasKey("stale"));
    EXPECT_EQ(Prefs::folder(), dir.path());
}

}  // namespace
}  // namespace engine
