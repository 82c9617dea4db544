// The built-in data's exit confirmation: a quit request in a stage draws it, focuses its
// buttons, and its answers close it or quit.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/game_window.h"
#include "game/tavlin_game.h"
#include "game/ui/canvas_switcher.h"
#include "tests/engine_fixture.h"
#include "tests/game/app/builtin_stage.h"

namespace tavlin {
namespace {

// Loads the first stage, draws it off screen and answers the quit question through the event
// system, as a player with keys or a pad would. SetUp leaves a drawn stage with the main menu flag
// off; the test then requests a quit twice, answering No and then Yes. Draw pairs each step with a
// render, so the frame shows the state just reached.
class BuiltinExitConfirmation : public test::BuiltinStageTest {
protected:
    void SetUp() override {
        BuiltinStageTest::SetUp();
        ASSERT_TRUE(engine::Input::LoadAxes(std::string(TAVLIN_SOURCE_DIR) + "/data/input.json"));
        LoadBuiltinStage();
        // A failed ASSERT inside LoadBuiltinStage returns only from that function, so the failure
        // is looked up here before the game is used.
        if (HasFatalFailure()) return;
        // In play, as the title screen leaves it.
        TavlinGame::isMainMenu(false);
        window.OpenOffscreen(320, 180);
        Draw(10);
    }
    void TearDown() override {
        window.Close();
        BuiltinStageTest::TearDown();
    }
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            window.Render();
        }
    }
    static engine::GameObject* Selected() { return engine::EventSystem::current()->currentSelectedGameObject(); }
    static void SubmitSelected() { ASSERT_TRUE(engine::EventSystem::current()->Submit(Selected())); }

    engine::GameWindow window;
};

TEST_F(BuiltinExitConfirmation, IsDrawnAndAnswered) {
    TavlinGame* game = TavlinGame::instance();
    ASSERT_TRUE(game && game->switcher);
    ASSERT_NE(engine::EventSystem::current(), nullptr);
    // A copy, since later draws change the window's own frame and the two are compared pixel by
    // pixel below.
    const engine::Framebuffer before = window.frame();

    engine::Application::Quit();
    Draw(2);
    ASSERT_FALSE(engine::Application::quitRequested());
    engine::GameObject* canvas = game->switcher->currentCanvas.get();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->name(), "MenuExitConfirmationCanvas");
    ASSERT_TRUE(Selected());
    EXPECT_EQ(Selected()->name(), "No");
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            engine::Color32 a = before.At(x, y), b = window.frame().At(x, y);
            changed += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    // 320 x 180 is 57600 pixels, so more than 5760 must differ in red, green or blue.
    EXPECT_GT(changed, before.width() * before.height() / 10);

    SubmitSelected();
    Draw(2);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(engine::Application::quitRequested());

    // The second request must bring back the same canvas object that No closed.
    engine::Application::Quit();
    Draw(1);
    ASSERT_TRUE(canvas->activeSelf());
    auto* no = Selected()->GetComponent<engine::Button>();
    ASSERT_TRUE(no);
    engine::Selectable* yes = no->FindSelectableOnRight();
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes->gameObject()->name(), "Yes");
    engine::EventSystem::current()->SetSelectedGameObject(yes->gameObject());
    SubmitSelected();
    // Read without another frame: Yes has to take effect within Submit.
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace tavlin
