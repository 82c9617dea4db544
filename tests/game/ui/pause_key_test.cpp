// The pause key: the pause menu in a stage, the open canvas's back button and then unpause,
// and the cases in which it does nothing.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/tavlin_game.h"
#include "game/character_states/state_arrest.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/ui/back_button.h"
#include "tests/game/ui/menus_fixture.h"

namespace tavlin::test {
namespace {

using engine::KeyCode;

// Gives each test a closed pause menu with a working back button, outside the main menu and in
// scene 2. That is a state in which Escape opens the menu, so a test for a refusal has to change
// just the condition it is about.
class PauseKey : public MenusTest {
protected:
    // The base set-up runs first because Canvas and switcher come from it. The Resume listener
    // records the press before it disables the canvas, so a test can tell a press of the button
    // from a canvas that was closed some other way.
    void SetUp() override {
        MenusTest::SetUp();
        pauseMenu = Canvas("PauseMenu");
        engine::GameObject* b = engine::GameObject::Create("Resume");
        b->transform()->SetParent(pauseMenu->transform(), false);
        b->AddComponent<BackButton>();
        // The pause menu's back button closes it, as authored.
        b->AddComponent<engine::Button>()->onClick.AddListener([this] {
            pressed.push_back("PauseMenu");
            switcher->DisableCanvas(pauseMenu);
        });
        TavlinGame::isMainMenu(false);
        EnterScene(2);
        Frame({});
    }
    // The key is down for one frame and up for the next. Without the empty frame, a second call
    // would look like a key still held, not a new press.
    void PressEscape() {
        Frame({KeyCode::Escape});
        Frame({});
    }
    engine::GameObject* pauseMenu = nullptr;
};

TEST_F(PauseKey, OpensThePauseMenuThenPressesItsBackButtonAndUnpauses) {
    PressEscape();
    EXPECT_EQ(switcher->currentCanvas.get(), pauseMenu);
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_TRUE(TavlinGame::gameplayPaused() || engine::Time::timeScale() == 0);

    // The same key now takes the other path. The listener leaves one entry in pressed, which
    // proves that the menu closed through its button.
    PressEscape();
    EXPECT_EQ(pressed, std::vector<std::string>{"PauseMenu"});
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_EQ(switcher->currentCanvas.get(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Unlike the pause menu, SomeMenu stays active after its button is pressed. The time scale still
// returns to 1, so unpausing does not depend on the canvas closing.
TEST_F(PauseKey, PressesTheBackButtonOfAnyOpenCanvasAndUnpauses) {
    engine::GameObject* options = AddCanvas("SomeMenu", true);
    switcher->SwitchCanvas("SomeMenu");
    TavlinGame::SetPause(true);
    PressEscape();
    EXPECT_EQ(pressed, std::vector<std::string>{"SomeMenu"});
    EXPECT_TRUE(options->activeSelf()) << "its button decides what closes";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// With no button to press, the key must neither close the open canvas nor put the pause menu over
// it, so Plain stays current.
TEST_F(PauseKey, DoesNothingOnACanvasWithoutABackButton) {
    engine::GameObject* plain = AddCanvas("Plain", false);
    switcher->SwitchCanvas("Plain");
    PressEscape();
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(switcher->currentCanvas.get(), plain);
    EXPECT_FALSE(pauseMenu->activeSelf());
}

// Each row departs from the fixture's state in one condition only, so a failure names the
// condition that no longer blocks the key.
struct BlockedCase {
    const char* name;
    bool mainMenu;
    bool cutscene;
    int scene;
};

class PauseKeyBlocked : public PauseKey, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(PauseKeyBlocked, DoesNothing) {
    const BlockedCase& c = GetParam();
    TavlinGame::isMainMenu(c.mainMenu);
    if (c.cutscene) TavlinGame::SetCutscene(true);
    // The fixture has already entered scene 2, so only a row with another scene needs to enter
    // one.
    if (c.scene != 2) EnterScene(c.scene);
    PressEscape();
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_EQ(switcher->currentCanvas.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseKeyBlocked,
                         ::testing::Values(BlockedCase{"InTheMainMenu", true, false, 2},
                                           BlockedCase{"DuringACutscene", false, true, 2},
                                           BlockedCase{"InSceneZero", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The key is refused only while both children are arrested. The second half frees the girl alone
// and leaves the boy arrested, which is enough for the menu to open.
TEST_F(PauseKey, BothChildrenArrestedKeepItShutOneArrestedDoesNot) {
    auto child = [](const char* name, CharacterType type) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);  // its type is set before it registers
        auto* c = o->AddComponent<CharacterControler>();
        c->myType = type;
        o->SetActive(true);
        return c;
    };
    CharacterControler* boy = child("Boy", CharacterType::boy);
    CharacterControler* girl = child("Girl", CharacterType::girl);
    // The characters get a frame after registering, before their state machines are used.
    Frame({});
    boy->stateMachine->ForceState(std::make_shared<State_Arrest>());
    girl->stateMachine->ForceState(std::make_shared<State_Arrest>());
    PressEscape();
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_EQ(switcher->currentCanvas.get(), nullptr);

    girl->stateMachine->ForceState(std::make_shared<State_Wait>());
    PressEscape();
    EXPECT_TRUE(pauseMenu->activeSelf());
}

// The fixture's own canvas, pause, must remain the registered one after the newcomer has had its
// first step.
TEST_F(PauseKey, ASecondDebugCanvasIsRefusedAndRemoved) {
    engine::LogCapture log;
    engine::GameObject* extra = engine::GameObject::Create("Extra");
    extra->AddComponent<DebugCanvas>();
    Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "There were two instances of DebugCanvases!!"));
    EXPECT_EQ(DebugCanvas::debugCanvas(), pause);
}

// Enabling the dialog must select its no button, so that a stray confirm does not leave the stage.
// The second half calls yes with the main menu open, where there is no stage to leave and nothing
// may load.
TEST_F(PauseKey, ExitToMenuDialogNoForbidsQuittingAndYesInTheMenuDoesNothing) {
    engine::GameObject* dialog = AddCanvas("ExitToMenu", false, false);
    auto* pax = dialog->AddComponent<DebugExitToMenuPax>();
    pax->cs = switcher;
    pax->dc = pause;
    pax->canvas = dialog;
    pax->noButton = dialog->GetComponentInChildren<engine::Button>(true);
    engine::LogCapture log;
    switcher->EnableCanvas(dialog);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Selecting no button"));
    EXPECT_EQ(Selected(), pax->noButton->gameObject());
    // SetQuit comes before no(), so the false canQuit checked below is the state that no() leaves
    // behind.
    TavlinGame::instance()->SetQuit();
    pax->no();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(TavlinGame::instance()->canQuit);

    TavlinGame::isMainMenu(true);
    // Emptied so that the check below sees only what yes() logs.
    log.Clear();
    pax->yes();
    EXPECT_FALSE(log.Contains("Loading stage"));
}

}  // namespace
}  // namespace tavlin::test
