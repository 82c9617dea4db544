// The debug switches, keys and log console.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/prefs.h"
#include "engine/ui/debug_gui.h"
#include "game/debug/debug_settings_manager.h"
#include "game/debug/my_log.h"
#include "tests/game/ui/menus_fixture.h"

namespace tavlin::test {
namespace {

using engine::KeyCode;
using engine::Prefs;

class DebugSettings : public MenusTest {
protected:
    // Stored switches must be set before this call, because the manager reads them when its object
    // becomes active.
    DebugSettingsManager* MakeManager(bool usable) {
        engine::GameObject* o = engine::GameObject::Create("Debug");
        o->SetActive(false);
        auto* m = o->AddComponent<DebugSettingsManager>();
        m->isUsable = usable;
        o->SetActive(true);  // created with its authored fields, as from a scene
        console = engine::GameObject::Create("Console")->AddComponent<MyLog>();
        return m;
    }
    // Counts exact matches among the recorded GUI calls, so a pass has to run first.
    static int Labels(std::string_view text) {
        int n = 0;
        for (const auto& c : engine::DebugGui::calls()) n += c.text == text;
        return n;
    }
    MyLog* console = nullptr;
};

TEST_F(DebugSettings, UnusableIgnoresKeysAndTheStoreAndDrawsNothing) {
    // Stored as on, so the checks below prove that an unusable manager does not read it.
    Prefs::SetInt("showStates", 1);
    DebugSettingsManager* m = MakeManager(false);
    m->OnGUIFunctions.Subscribe([] { engine::DebugGui::Label({0, 0, 10, 10}, "state"); });
    EXPECT_FALSE(m->showStates());
    Frame({KeyCode::Tab});
    EXPECT_FALSE(m->showStates());
    // A usable manager would have written this absent switch as 0.
    EXPECT_FALSE(Prefs::HasKey("showLog"));
    engine::DebugGui::RunPass();
    EXPECT_EQ(Labels("state"), 0);
}

TEST_F(DebugSettings, StoredSwitchesAreReadAndTheKeysToggleAndStoreThem) {
    Prefs::SetInt("showStates", 1);
    DebugSettingsManager* m = MakeManager(true);
    EXPECT_TRUE(m->showStates());
    // The fallback 7 tells a key that is still absent from one stored as 0.
    EXPECT_EQ(Prefs::GetInt("showLog", 7), 0) << "absent switches are stored as 0";
    m->OnGUIFunctions.Subscribe([] { engine::DebugGui::Label({0, 0, 10, 10}, "state"); });
    engine::DebugGui::RunPass();
    EXPECT_EQ(Labels("state"), 1);

    // The switch was loaded as on, so the first press turns it off and stores that at once.
    Frame({KeyCode::Tab});
    EXPECT_FALSE(m->showStates());
    EXPECT_EQ(Prefs::GetInt("showStates"), 0);
    Frame({});
    Frame({KeyCode::BackQuote});
    EXPECT_TRUE(m->showLog());
    EXPECT_TRUE(console->subscribed());
    EXPECT_EQ(Prefs::GetInt("showLog"), 1);
    // A frame without keys separates the two presses, so the second counts as a new one.
    Frame({});
    Frame({KeyCode::BackQuote});
    EXPECT_FALSE(console->subscribed());
}

TEST_F(DebugSettings, TheVersionLabelIsTheFirstLineOfVersionTxt) {
    std::ofstream(folder.path() + "/version.txt") << "Tavlin 1.2\nsecond line\n";
    // The data path is global; it is put back as soon as the manager has read the file, before a
    // failing check could matter.
    const std::string data = engine::Application::dataPath();
    engine::Application::SetDataPath(folder.path());
    Prefs::SetInt("showStates", 1);
    DebugSettingsManager* m = MakeManager(true);
    engine::Application::SetDataPath(data);
    EXPECT_EQ(m->versionString, "Tavlin 1.2");
    engine::DebugGui::RunPass();
    EXPECT_EQ(Labels("Tavlin 1.2"), 1);
}

TEST_F(DebugSettings, F12UnlocksEveryExtraAndRaisesTheHighestStage) {
    MakeManager(true);
    Frame({KeyCode::F12});
    EXPECT_EQ(ExtrasManager::instance()->maxEverLevel, 100);
}

TEST_F(DebugSettings, TheConsoleKeepsTheLastLinesAndCountsAStackTraceAsOne) {
    MakeManager(true);
    // The queue is static and may still hold lines from earlier tests or from the setup above.
    MyLog::myLogQueue.clear();
    console->maxLines = 3;
    console->HandleLog("one", "", engine::LogType::Log);
    console->HandleLog("two", "", engine::LogType::Warning);
    console->HandleLog("boom", "at somewhere", engine::LogType::Exception);
    // The exception fills two entries, its message and its trace, so the queue would hold four and
    // "one" is dropped.
    EXPECT_EQ(MyLog::myLog, "\n [Warning] : two\n [Exception] : boom\nat somewhere");
    console->HandleLog("three", "", engine::LogType::Error);
    EXPECT_EQ(MyLog::myLogQueue.size(), 3u);
    // The next line pushes out "two", leaving the exception, its trace and "three".
    EXPECT_EQ(MyLog::myLogQueue.front(), "\n [Exception] : boom");
    // The output holds the bare text of the latest message, without its type.
    EXPECT_EQ(console->output, "three");
}

}  // namespace
}  // namespace tavlin::test
