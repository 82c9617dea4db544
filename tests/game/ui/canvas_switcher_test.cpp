/*
 * Checks which menu canvas is shown and what follows from it: the sleep rule of the device, the
 * selected button, the input record and the pause. SwitchCanvas shows one canvas by name and hides
 * the others, while EnableCanvas opens one beside those already open. DisableCanvas hands over to
 * a canvas that is still open, or, when it closed the last one, blanks the input and ends the
 * pause. The tests drive one switcher from the root fixture and read the static input, time and
 * application state that it changes.
 */
#include "game/ui/canvas_switcher.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/input/game_input_event.h"
#include "game/input/mobile_input.h"
#include "tests/game/core/root_fixture.h"
#include "tests/game/input_record.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

using engine::Application;

class CanvasSwitcherTest : public test::RootTest {
protected:
    // The menu has to be in the list before the frame runs, because that frame is the switcher's
    // first run, in which it picks its current canvas.
    void SetUp() override {
        RootTest::SetUp();
        MakeRoot();
        engine::GameObject* menu = engine::GameObject::Create("DavezMainMenu");
        menu->transform()->SetParent(switcher->transform(), false);
        switcher->canvases.emplace_back(menu);
        engine::GameObject::Create("Touch")->AddComponent<MobileInput>();
        Step();
    }
    // A record with the action key pressed, published as the current one.
    static void PressAction() { test::MakeInput({.actionButtonDown = true, .actionButtonHold = true, .anyKey = true}); }
};

TEST_F(CanvasSwitcherTest, FirstRunTakesTheFirstActiveCanvas) {
    ASSERT_NE(switcher->currentCanvas.get(), nullptr);
    EXPECT_EQ(switcher->currentCanvas->name(), "DavezMainMenu");
}

// One call of SwitchCanvas by name, with the canvas that should be current afterwards and the
// sleep setting it should leave.
struct SwitchCase {
    const char* name;
    const char* canvas;
    const char* expectCurrent;  // null: none
    int expectSleep;            // -2 the device's own setting, -1 never sleep
};

class Switch : public CanvasSwitcherTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switch, ShowsOnlyThatCanvasAndSetsTheSleepRule) {
    const SwitchCase& c = GetParam();
    switcher->SwitchCanvas(c.canvas);
    int shown = 0;
    // activeSelf() adds 0 or 1, so this counts the canvases shown and would catch a second one
    // left open.
    for (auto& canvas : switcher->canvases) shown += canvas->activeSelf();
    if (c.expectCurrent) {
        ASSERT_NE(switcher->currentCanvas.get(), nullptr);
        EXPECT_EQ(switcher->currentCanvas->name(), c.expectCurrent);
        EXPECT_EQ(shown, 1);
    } else {
        EXPECT_EQ(switcher->currentCanvas.get(), nullptr);
        EXPECT_EQ(shown, 0);
    }
    EXPECT_EQ(Application::sleepTimeout(), c.expectSleep);
}

// Only the main menu lets the device sleep. A name that isn't in the list still hides everything
// and leaves no current canvas.
INSTANTIATE_TEST_SUITE_P(Names, Switch,
                         ::testing::Values(SwitchCase{"MainMenuMaySleep", "DavezMainMenu", "DavezMainMenu", -2},
                                           SwitchCase{"OptionsStayAwake", "OptionsCanvas", "OptionsCanvas", -1},
                                           SwitchCase{"UnknownHidesAll", "NoSuchCanvas", nullptr, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasSwitcherTest, ClosingTheLastCanvasBlanksInputAndResumes) {
    switcher->SwitchCanvas("PauseMenu");
    TavlinGame::SetPause(true);
    // The game's own paused state follows a frame later, which is why there is a step here and
    // again before the last check. The time scale changes at once.
    Step();
    ASSERT_TRUE(TavlinGame::gameplayPaused());
    // The key press that closes a menu must not reach the game behind it as an action. The ASSERT
    // proves the record was set, so the blank values below come from closing the canvas.
    PressAction();
    ASSERT_TRUE(GameInputEvent::current().actionButtonDown());
    switcher->DisableCanvas(Canvas("PauseMenu"));
    EXPECT_EQ(switcher->currentCanvas.get(), nullptr);
    EXPECT_FALSE(GameInputEvent::current().actionButtonDown());
    EXPECT_FALSE(GameInputEvent::current().anyKey());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Step();
    EXPECT_FALSE(TavlinGame::gameplayPaused());
}

// With another canvas still open the game stays paused: the input record keeps its press and the
// time scale stays 0.
TEST_F(CanvasSwitcherTest, ClosingOneOfTwoLeavesTheOtherCurrent) {
    switcher->SwitchCanvas("PauseMenu");
    // EnableCanvas is used here because SwitchCanvas would hide the pause menu and leave only one
    // canvas open.
    switcher->EnableCanvas(Canvas("OptionsCanvas"));
    TavlinGame::SetPause(true);
    PressAction();
    switcher->DisableCanvas(Canvas("OptionsCanvas"));
    ASSERT_NE(switcher->currentCanvas.get(), nullptr);
    EXPECT_EQ(switcher->currentCanvas->name(), "PauseMenu");
    EXPECT_TRUE(GameInputEvent::current().actionButtonDown());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(CanvasSwitcherTest, TheShownCanvasHandsFocusToItsFirstButton) {
    // The event system has to exist before a canvas is shown, as that is the moment the button is
    // selected.
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Button* buttons[2] = {};
    for (const char* name : {"PauseMenu", "OptionsCanvas"}) {
        engine::GameObject* b = engine::GameObject::Create(std::string(name) + "Button");
        b->transform()->SetParent(Canvas(name)->transform(), false);
        // The index is true for the name starting with O, so the pause button goes to slot 0 and
        // the options button to slot 1.
        buttons[name[0] == 'O'] = b->AddComponent<engine::Button>();
    }
    switcher->SwitchCanvas("PauseMenu");
    EXPECT_EQ(events->currentSelectedGameObject(), buttons[0]->gameObject());
    switcher->EnableCanvas(Canvas("OptionsCanvas"));
    EXPECT_EQ(events->currentSelectedGameObject(), buttons[1]->gameObject());
    // Closing one of two open canvases selects the other's first button.
    switcher->DisableCanvas(Canvas("OptionsCanvas"));
    EXPECT_EQ(events->currentSelectedGameObject(), buttons[0]->gameObject());
}

TEST_F(CanvasSwitcherTest, DisableAllHidesEveryCanvas) {
    switcher->EnableCanvas(Canvas("OptionsCanvas"));
    switcher->DisableAllCanvas();
    EXPECT_EQ(switcher->currentCanvas.get(), nullptr);
    for (auto& canvas : switcher->canvases) EXPECT_FALSE(canvas->activeSelf()) << canvas->name();
}

// A null canvas is accepted and leaves the current one as it is.
TEST_F(CanvasSwitcherTest, EnableNothingChangesNothing) {
    engine::GameObject* before = switcher->currentCanvas.get();
    switcher->EnableCanvas(nullptr);
    EXPECT_EQ(switcher->currentCanvas.get(), before);
}

}  // namespace
}  // namespace tavlin
