// The exit confirmation a quit request opens in a stage: its buttons take focus and answer it.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "game/tavlin_game.h"
#include "game/ui/confirmation_canvas.h"
#include "game/ui/menu_button_call.h"
#include "tests/game/ui/menus_fixture.h"

namespace tavlin::test {
namespace {

// Builds the confirmation by hand and enters a stage before a test body runs. The tests then go
// through focus and submit, not through direct calls, so the wiring of the buttons is covered
// along with the answers.
class ExitConfirmation : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        canvas = Canvas("MenuExitConfirmationCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* confirm = canvas->AddComponent<ConfirmationCanvas>();
        // As the scene authors it: no on the left (selected first), yes on the right.
        no = AddAnswer("No", -220, confirm, "QuitCancelled");
        // Both buttons are 420 wide and sit 440 apart at the same height, which leaves a gap of
        // 20. That placement is what makes yes the neighbour to the right of no.
        yes = AddAnswer("Yes", 220, confirm, "QuitConfirmed");
        TavlinGame::isMainMenu(false);
        EnterScene(2);
        Frame({});
    }

    // The answer is bound by a method name held as text, so a rename in ConfirmationCanvas still
    // compiles and shows up here as a failing submit.
    engine::Button* AddAnswer(const char* name, float x, ConfirmationCanvas* confirm, const char* method) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetParent(canvas->transform(), false);
        o->transform()->SetLocalPosition({x, -60, 0});
        o->transform()->SetSizeDelta({420, 70});
        auto* button = o->AddComponent<engine::Button>();
        auto* call = o->AddComponent<MenuButtonCall>();
        call->target = confirm;
        call->method = method;
        return button;
    }

    // Closes the window in play: the quit rule opens the confirmation instead.
    void RequestQuitInStage() {
        // Quit is a request that the next frame settles, so the checks come after Frame. A failed
        // ASSERT leaves this helper but not the calling test.
        engine::Application::Quit();
        Frame({});
        ASSERT_FALSE(engine::Application::quitRequested());
        ASSERT_TRUE(canvas->activeSelf());
        ASSERT_EQ(switcher->currentCanvas.get(), canvas);
    }

    static bool SubmitSelected() { return engine::EventSystem::current()->Submit(Selected()); }

    engine::GameObject* canvas = nullptr;
    engine::Button* no = nullptr;
    engine::Button* yes = nullptr;
};

TEST_F(ExitConfirmation, NoClosesItAndPlayGoesOnAndTheNextQuitAsksAgain) {
    RequestQuitInStage();
    EXPECT_EQ(Selected(), no->gameObject());
    EXPECT_EQ(no->FindSelectableOnRight(), yes);
    ASSERT_TRUE(SubmitSelected());
    Frame({});
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(switcher->currentCanvas.get(), nullptr);
    EXPECT_FALSE(engine::Application::quitRequested());
    // The permission to quit must stay off after a no; otherwise the second request below would
    // close the window without asking.
    EXPECT_FALSE(TavlinGame::instance()->canQuit);
    RequestQuitInStage();
}

TEST_F(ExitConfirmation, YesQuits) {
    RequestQuitInStage();
    engine::Selectable* right = no->FindSelectableOnRight();
    ASSERT_EQ(right, yes);
    engine::EventSystem::current()->SetSelectedGameObject(right->gameObject());
    ASSERT_TRUE(SubmitSelected());
    // Checked without another frame: yes makes the quit go through during the submit itself.
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace tavlin::test
