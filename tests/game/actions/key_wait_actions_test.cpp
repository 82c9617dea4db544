// The key waits: which key each entry of the table waits for and which prompt it shows, the
// chain going on once when the key is already down at the use, and the prompt over the child
// (one at a time, its scale by device, hidden by the press).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "game/actions/key_wait_actions.h"
#include "game/input/input_manager.h"
#include "game/tavlin_game.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/counting_action.h"
#include "tests/game/input_record.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

TEST(KeyWaitButtons, EachEntryWaitsForItsKeyAndShowsItsPrompt) {
    struct Case {
        // Held as a plain number so that the table pins the values themselves. Reordering the
        // enumeration would change which key an already configured wait listens for, and would
        // fail here.
        int button;
        InputFlags press;
        GameKeySprites prompt;
    };
    // The number 6 has no row; SwitchManual, which no input satisfies, is checked after the loop.
    // Entry 8 has four rows because a push in any of the four directions counts on its own.
    const std::vector<Case> cases = {
        {0, {.actionButtonDown = true}, GameKeySprites::Action},
        {1, {.specialActionDown = true}, GameKeySprites::SpecialAction},
        {2, {.stealDown = true}, GameKeySprites::Steal},
        {3, {.exchangeDown = true}, GameKeySprites::Exchange},
        {4, {.movementChangeDown = true}, GameKeySprites::ChangeMove},
        {5, {.characterSwitchDown = true}, GameKeySprites::Switch},
        {7, {.aimTrigger = 0.6f}, GameKeySprites::Aim},
        {8, {.leftStick = {0.6f, 0}}, GameKeySprites::AnyMovement},
        {8, {.leftStick = {-0.6f, 0}}, GameKeySprites::AnyMovement},
        {8, {.leftStick = {0, 0.6f}}, GameKeySprites::AnyMovement},
        {8, {.leftStick = {0, -0.6f}}, GameKeySprites::AnyMovement},
        {9, {.lightDown = true}, GameKeySprites::Light},
        {10, {.holdTouchDown = true}, GameKeySprites::Hold},
    };
    for (const Case& c : cases) {
        const auto button = static_cast<Buttons>(c.button);
        EXPECT_TRUE(ButtonsPressed(button, MakeInput(c.press))) << c.button;
        EXPECT_FALSE(ButtonsPressed(button, MakeInput({}))) << c.button;
        EXPECT_EQ(ButtonsPrompt(button), c.prompt) << c.button;
    }
    // Many keys at once, so that a false answer comes from the entry itself and not from a key
    // that happened to be up.
    const InputFlags everything{.leftStick = {1, 1}, .actionButtonDown = true, .holdTouchDown = true,
                                .aimTrigger = 1, .characterSwitchDown = true, .exchangeDown = true,
                                .stealDown = true, .lightDown = true, .movementChangeDown = true};
    EXPECT_FALSE(ButtonsPressed(Buttons::SwitchManual, MakeInput(everything)));
    EXPECT_EQ(ButtonsPrompt(Buttons::SwitchManual), GameKeySprites::Switch);
    // The limit of 0.5 is exclusive: 0.6 passes in the table, 0.5 does not.
    EXPECT_FALSE(ButtonsPressed(Buttons::SlingShot, MakeInput({.aimTrigger = 0.5f})));
    // The stick is tested per axis. Its deflection here has a length of about 0.71, so a test of
    // the length against 0.5 would wrongly accept it.
    EXPECT_FALSE(ButtonsPressed(Buttons::Directional, MakeInput({.leftStick = {0.5f, -0.5f}})));
    // The neighbours of the valid range from 0 to 10. Values from damaged data must neither pass
    // as a press nor show a prompt.
    for (int outside : {-1, 11}) {
        EXPECT_FALSE(ButtonsPressed(static_cast<Buttons>(outside), MakeInput(everything)));
        EXPECT_EQ(ButtonsPrompt(static_cast<Buttons>(outside)), GameKeySprites::None);
    }
    engine::LogCapture log;
    // The answer is dropped on purpose; only the error entry that asking for Steal writes is of
    // interest here.
    ButtonsPressed(Buttons::Steal, MakeInput({}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, ">>>>>>>>><<<<<<<<<<<"));
    // The record made last stays the current one, so a blank one is left behind for whatever runs
    // next.
    MakeInput({});
}

class KeyWaitTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        // The records made here stay current: no device poll replaces them.
        TavlinGame::instance()->inputManager()->SetEnabled(false);
        boy = Boy(true);
        Step(2);
        next = GameObject::Create("Next")->AddComponent<CountingAction>();
        wait = GameObject::Create("Wait")->AddComponent<GA_Player_Wait_For_Button>();
        wait->target = boy;
        wait->nextAction = next;
        Step(1);  // its start holds the chain
    }
    // Blanks the input before the base class tears down, so that a key held at the end of one test
    // does not count as pressed in the next.
    void TearDown() override {
        MakeInput({});
        ChildrenTest::TearDown();
    }
    CharacterControler* boy = nullptr;
    CountingAction* next = nullptr;
    GA_Player_Wait_For_Button* wait = nullptr;
};

TEST_F(KeyWaitTest, AKeyAlreadyDownAtTheUseMovesTheChainOnOnceInBothForms) {
    for (bool routine : {false, true}) {
        // Both forms share one wait and one counter, so the count has to start from zero in each
        // pass.
        next->runs = 0;
        wait->startAsCorutine = routine;
        MakeInput({});
        wait->Action(nullptr);
        Step(2);
        EXPECT_EQ(next->runs, 0) << routine;
        MakeInput({.actionButtonDown = true});
        // The first use found no key and may still be waiting when this one succeeds. A count of
        // exactly 1, now and three frames later, shows that the two uses together move the chain
        // on once.
        wait->Action(nullptr);
        EXPECT_EQ(next->runs, 1) << routine;
        Step(3);
        EXPECT_EQ(next->runs, 1) << routine;
    }
}

TEST_F(KeyWaitTest, ARoutineWaitGoesOnOnceAfterALaterPressAndItsDelay) {
    wait->startAsCorutine = true;
    wait->timeUntilNextAction = 0.1f;
    wait->nextActionOneTimeAfterSuccess = true;
    MakeInput({});
    wait->Action(nullptr);
    Step(3);
    EXPECT_EQ(next->runs, 0);
    // The key is down for a single frame and then released. The wait has to notice the press in
    // that frame and carry the chain through the delay without the key being held.
    MakeInput({.actionButtonDown = true});
    Step(1);
    MakeInput({});
    // Leaves ample time for the delay of 0.1 s, and also for an unwanted second run, before the
    // count is read.
    Step(20);
    EXPECT_EQ(next->runs, 1);
    EXPECT_TRUE(wait->oneTime);
}

TEST_F(KeyWaitTest, ThePromptShowsOnceOverTheChildAtTheDeviceScaleUntilThePress) {
    PromptPool();
    wait->showButton = true;
    wait->offset = {0, 2, 0};
    wait->scale = {1, 1, 1};
    // Turns on the choice by device: the keyboard keeps 1 and a controller gets 2, so the x scale
    // alone tells which of the two was used.
    wait->diffrentScales = true;
    wait->diffrentControllerScale = {2, 2, 2};
    MakeInput({});
    wait->Action(nullptr);
    SpriteCanvasTarget* first = wait->buttonSprite.get();
    ASSERT_NE(first, nullptr);
    Step(2);
    EXPECT_FALSE(first->done);  // a failed immediate test leaves it shown
    EXPECT_EQ(first->parameters.toFollow.get(), boy->transform());
    EXPECT_EQ(first->parameters.scale.x, 1.f);  // the keyboard keeps `scale`

    // Pretends that a controller is in use. The flag belongs to the game's input manager, not to
    // this test, which is why it is set back at the end.
    TavlinGame::instance()->inputManager()->isUsingKeyboard = false;
    // A second use without a press must not stack prompts: the new one takes the place of the
    // first.
    wait->Action(nullptr);
    SpriteCanvasTarget* second = wait->buttonSprite.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parameters.scale.x, 2.f);
    EXPECT_FALSE(second->done);
    if (second != first) {
        EXPECT_TRUE(first->done);  // the pool may hand the same one out again
    }

    MakeInput({.actionButtonDown = true});
    // This use finds the key down, and its success has to hide whatever prompt is still shown. If
    // the pool returned the same object twice, both checks below look at that one object.
    wait->Action(nullptr);
    Step(1);
    EXPECT_TRUE(first->done);
    EXPECT_TRUE(second->done);
    TavlinGame::instance()->inputManager()->isUsingKeyboard = true;
}

}  // namespace
}  // namespace tavlin::test
