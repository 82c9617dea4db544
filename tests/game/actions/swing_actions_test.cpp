// The swing's cycle: its press window opens the given time before the cycle animation ends and
// runs in slow motion; a press inside it gives the success, a press before it or none the
// failure (the prompt hidden); a figure without the cycle animation fails at once. The
// pendulum swings within its amplitude and fires its action once.
#include "tests/game/hud/prompt_pool_fixture.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "game/actions/screen_actions.h"
#include "game/actions/swing_actions.h"
#include "game/input/input_manager.h"
#include "game/mechanisms/swing.h"
#include "game/tavlin_game.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/hud/sprite_canvas_target.h"
#include "tests/game/characters/animations_fixture.h"
#include "tests/game/counting_action.h"
#include "tests/game/input_record.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Builds a swing cycle from three figures, two counting actions and a key prompt, then drives it
// frame by frame with hand-made input records. Cycle wires the pieces and switches the input
// manager off, so it has to run before a test sets any input. The tests call Action themselves,
// step the engine, and read the outcome from the counts, the girl's animation speed and the
// prompt. The pendulum test needs no cycle: it sets a Swing going through its button.
class SwingCycleTest : public AnimationsTest {
protected:
    static constexpr float kFrame = 0.05f;

    // The cycle is the 0.5 s step forward; its window opens 0.2 s before its end.
    GA_Hustawka_Loop* Cycle(const std::string& name = "Cycle") {
        auto* cycle = GameObject::Create(name)->AddComponent<GA_Hustawka_Loop>();
        cycle->girl = Walker(name + "Girl");
        cycle->boy = Walker(name + "Boy", 2);
        cycle->hustawka = Walker(name + "Seat", 4);
        cycle->tagAction = "Short";
        cycle->tagSucess = "Hands";
        cycle->tagFail = "toppleLight";
        cycle->timeToReact = 0.2f;
        success = GameObject::Create("Success")->AddComponent<CountingAction>();
        fail = GameObject::Create("Fail")->AddComponent<CountingAction>();
        cycle->onSucess = success;
        cycle->onFail = fail;
        auto* prompt = GameObject::Create(name + "Prompt")->AddComponent<GA_Show_Button>();
        prompt->gameKeyEnum = GameKeySprites::Action;
        prompt->toFollow = cycle->girl->transform();
        cycle->showButton = prompt;
        test::MakePromptPool();
        // The records made here stay current: no device poll replaces them.
        TavlinGame::instance()->inputManager()->SetEnabled(false);
        Step(2, kFrame);
        return cycle;
    }
    // Gives null both when no prompt was shown and when the last one is marked done, so a prompt
    // that still exists but has finished counts as hidden.
    static const SpriteCanvasTarget* ShownPrompt(const GA_Hustawka_Loop* cycle) {
        const auto* prompt = static_cast<const GA_Show_Button*>(cycle->showButton.get());
        const SpriteCanvasTarget* shown = prompt->shown.get();
        return shown && !shown->done ? shown : nullptr;
    }
    static float Scale(const GA_Hustawka_Loop* cycle) { return cycle->girl->skeletonAnimation->timeScale; }

    // Cycle replaces both pointers on every call, so in a loop over cases the counts belong to the
    // newest cycle and start afresh.
    CountingAction* success = nullptr;
    CountingAction* fail = nullptr;
};

TEST_F(SwingCycleTest, OnlyAPressInsideTheSlowWindowSucceeds) {
    struct Case {
        const char* name;
        int pressFrame;  // -1: none
        bool succeeds;
    };
    // At 0.05 s a frame the window opens 0.3 s in. Frame 2 ends near 0.15 s, too early; frame 8
    // follows frame 7, near 0.4 s, where the window is seen open. Sixty frames are 3 s, well past
    // the cycle's end.
    for (const Case& c : std::vector<Case>{{"none", -1, false}, {"early", 2, false}, {"inside", 8, true}}) {
        GA_Hustawka_Loop* cycle = Cycle(c.name);
        cycle->Action(nullptr);
        EXPECT_EQ(ShownPrompt(cycle), nullptr) << c.name;
        float windowScale = 1;
        bool promptShown = false;
        for (int frame = 0; frame < 60; ++frame) {
            MakeInput({.actionButtonDown = frame == c.pressFrame});
            Step(1, kFrame);
            if (frame == 7) {
                windowScale = Scale(cycle);
                promptShown = ShownPrompt(cycle) != nullptr;
            }
        }
        MakeInput({});
        // The window checks hold for the early press too: it does not keep the window from
        // opening, and it is not remembered as a success once it opens.
        EXPECT_FLOAT_EQ(windowScale, 0.8f) << c.name;
        EXPECT_TRUE(promptShown) << c.name;
        EXPECT_FLOAT_EQ(Scale(cycle), 1) << c.name;
        EXPECT_FALSE(cycle->haveTime) << c.name;
        EXPECT_EQ(ShownPrompt(cycle), nullptr) << c.name;
        EXPECT_EQ(cycle->pushed, c.succeeds) << c.name;
        EXPECT_EQ(success->runs, c.succeeds ? 1 : 0) << c.name;
        EXPECT_EQ(fail->runs, c.succeeds ? 0 : 1) << c.name;
    }
}

// Both animation names are unknown, so the failure must run without an animation of its own,
// inside Action, before any frame passes. The twenty frames after it, 1 s, show that no success
// follows late.
TEST_F(SwingCycleTest, AFigureWithoutTheCycleAnimationFailsAtOnce) {
    GA_Hustawka_Loop* cycle = Cycle();
    cycle->tagAction = "NoSuchCycle";
    cycle->tagFail = "NoSuchFailure";
    cycle->Action(nullptr);
    EXPECT_FALSE(cycle->haveTime);
    EXPECT_EQ(fail->runs, 1);
    Step(20, kFrame);
    EXPECT_FLOAT_EQ(Scale(cycle), 1);
    EXPECT_EQ(success->runs, 0);
}

TEST_F(SwingCycleTest, ThePendulumSwingsWithinItsAmplitudeAndFiresOnce) {
    auto* swing = GameObject::Create("Pendulum")->AddComponent<Swing>();
    auto* fired = GameObject::Create("Fired")->AddComponent<CountingAction>();
    swing->ga = fired;
    // This angle lies between rest and the -20 the swing must pass, so the check on the lowest
    // rotation also proves it was crossed.
    swing->gaAtRotation = -10;
    auto* button = GameObject::Create("Button")->AddComponent<GA_Swing_Button>();
    button->target = swing;
    Step(10, kFrame);
    EXPECT_FLOAT_EQ(swing->currentRotation, 0);  // no amplitude yet
    button->rotation = 30;
    button->speed = 100;
    button->Action(nullptr);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 40; ++i) {
        Step(1, kFrame);
        lowest = std::min(lowest, swing->currentRotation);
        highest = std::max(highest, swing->currentRotation);
    }
    EXPECT_LE(highest, 30.f);
    EXPECT_GE(lowest, -30.f);
    EXPECT_GT(highest, 20.f);
    EXPECT_LT(lowest, -20.f);
    // The transform may give -10 as 350. Adding 720 keeps the dividend positive: 350 + 10 + 720 =
    // 1080, three whole turns, remainder 0.
    EXPECT_NEAR(std::fmod(swing->transform()->localEulerAngles().z - swing->currentRotation + 720, 360), 0, 1e-2);
    EXPECT_EQ(fired->runs, 1);
    EXPECT_EQ(fired->lastCaller, swing->gameObject());
}

}  // namespace
}  // namespace tavlin::test
