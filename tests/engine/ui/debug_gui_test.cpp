// The immediate-mode debug GUI: one pass per frame after the late calls, calls recorded.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/debug_gui.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

using DebugGuiTest = EngineTest;

// Draws a label from its late call's state, as the game's debug labels do.
class StateLabel : public Behaviour {
public:
    // Begins with a value the late call never writes, so a label drawn too early would record
    // "none".
    std::string state = "none";
    void LateUpdate() override { state = "late"; }
};

TEST_F(DebugGuiTest, RunsAfterTheLateCallsAndRecords) {
    auto* label = GameObject::Create("Girl")->AddComponent<StateLabel>();
    // Begins true, so the later check fails unless the button ran and returned false.
    bool pressed = true;
    int token = DebugGui::Add([&] {
        DebugGui::Label({10, 20, 120, 50}, label->state);
        pressed = DebugGui::Button({0, 0, 80, 20}, "Reload");
    });
    Step();
    ASSERT_EQ(DebugGui::calls().size(), 2u);
    EXPECT_EQ(DebugGui::calls()[0].text, "late");
    EXPECT_EQ(DebugGui::calls()[0].rect, Rect(10, 20, 120, 50));
    EXPECT_FALSE(pressed);  // headless buttons never fire
    DebugGui::Remove(token);
    // Another frame replaces the recorded calls. With the function removed, nothing is left from
    // the frame before.
    Step();
    EXPECT_TRUE(DebugGui::calls().empty());
}

TEST_F(DebugGuiTest, GroupsAreasAndScrollViewsOffsetTheirChildren) {
    Vector2 scroll;
    DebugGui::Add([&] {
        DebugGui::BeginArea({100, 100, 300, 300});
        DebugGui::BeginGroup({10, 10, 200, 200});
        DebugGui::Label({5, 5, 50, 20}, "in group");
        DebugGui::EndGroup();
        // Asks for 500, but 200 of content in a window 50 high leaves at most 150 to scroll.
        scroll = DebugGui::BeginScrollView({0, 250, 100, 50}, {0, 500}, {0, 0, 100, 200});
        DebugGui::TextField({0, 190, 100, 20}, "typed", 3);
        DebugGui::EndScrollView();
        DebugGui::EndArea();
    });
    Step();
    const auto& calls = DebugGui::calls();
    // Area, group, label, scroll view and text field, in that order. The End calls record nothing.
    ASSERT_EQ(calls.size(), 5u);
    // Area 100 plus group 10 plus label 5 gives 115 on both axes.
    EXPECT_EQ(calls[2].rect, Rect(115, 115, 50, 20));
    EXPECT_EQ(scroll, Vector2(0, 150));  // clamped to the content
    EXPECT_EQ(calls[4].rect, Rect(100, 100 + 250 - 150 + 190, 100, 20));
    EXPECT_EQ(calls[4].text, "typ");
    // Clipped to the scroll view's window, which ends at 400.
    EXPECT_EQ(calls[4].clip, Rect(100, 390, 100, 10));
}

TEST_F(DebugGuiTest, UnbalancedCallsAreReported) {
    LogCapture log;
    DebugGui::Add([] {
        // One fault of each sort: an end with nothing open, then an area still open when the
        // function returns.
        DebugGui::EndGroup();
        DebugGui::BeginArea({0, 0, 10, 10});
    });
    Step();
    EXPECT_TRUE(log.Contains(LogType::Error, "EndGroup without"));
    EXPECT_TRUE(log.Contains(LogType::Error, "left open"));
}

TEST_F(DebugGuiTest, FunctionsMayRemoveThemselves) {
    int calls = 0;
    int token = 0;
    token = DebugGui::Add([&] {
        ++calls;
        // Removal happens while the pass is running. The function registered after this one must
        // still run in that frame, hence 3 calls against 1.
        DebugGui::Remove(token);
    });
    int other = 0;
    DebugGui::Add([&] { ++other; });
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 3);
}

}  // namespace
}  // namespace engine::test
