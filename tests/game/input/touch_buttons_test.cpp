// The touch canvas's buttons: on-screen key buttons holding key codes (with the shift
// rewrites), and the game-key buttons that the menu, pausing and minigames hide and show.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/event_data.h"
#include "game/input/input_manager.h"
#include "tests/game/core/root_fixture.h"
#include "tests/game/input/touch_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

using ::test_params::PrintTo;

constexpr int kLeftShift = engine::ToInt(engine::KeyCode::LeftShift);
constexpr int kRightShift = engine::ToInt(engine::KeyCode::RightShift);
constexpr int kBackspace = engine::ToInt(engine::KeyCode::Backspace);
constexpr int kAt = engine::ToInt(engine::KeyCode::At);

// Adds buttons to the touch layer and plays pointer events on them. Tests call MakeLayer first,
// then AddButton, then Frame, since the layer does not know a button before it has run.
class TouchButtons : public TouchTest {
protected:
    // A game-key button of the touch canvas with an on-screen key button on the same object.
    engine::GameObject* AddButton(GameKeyTypes key, int keyCode = 0) {
        engine::GameObject* button = engine::GameObject::Create(std::string(GameKeyTypesName(key)));
        layer->temporaryButtons.push_back({key, button});
        // Key code 0 means a plain game-key button with no on-screen key part. Such a button has
        // no event trigger, so Send must not be used on it.
        if (keyCode != 0) layer->inputKeyButtons.push_back({button->AddComponent<engine::EventTrigger>(), keyCode});
        return button;
    }
    // Calls the trigger's handler directly, so no canvas or hit test is needed. Types other than
    // down and up are sent as an exit.
    static void Send(engine::GameObject* button, engine::EventTriggerType type) {
        engine::PointerEventData e;
        e.pointerId = 0;
        auto* trigger = button->GetComponent<engine::EventTrigger>();
        switch (type) {
            case engine::EventTriggerType::PointerDown: trigger->OnPointerDown(e); break;
            case engine::EventTriggerType::PointerUp: trigger->OnPointerUp(e); break;
            default: trigger->OnPointerExit(e); break;
        }
    }
};

struct KeyButtonCase {
    const char* name;
    int authored;
    int held;
};

class KeyButton : public TouchButtons, public ::testing::WithParamInterface<KeyButtonCase> {};

// Pressing goes through the layer's own wiring, and the key must stay held over several frames
// without new events. Both ways of letting go are tried, first leaving the button and then lifting
// the finger.
TEST_P(KeyButton, HoldsItsKeyFromPointerDownToPointerUpOrExit) {
    const KeyButtonCase& c = GetParam();
    MakeLayer();
    engine::GameObject* button = AddButton(GameKeyTypes::SpecialAction, c.authored);
    Frame();  // the layer wires its buttons when it first runs
    Send(button, engine::EventTriggerType::PointerDown);
    Frame(3);
    EXPECT_TRUE(layer->Contains(c.held));
    // The unchanged key has the same code in both fields, so this check would contradict the one
    // above it.
    if (c.held != c.authored) {
        EXPECT_FALSE(layer->Contains(c.authored));
    }
    EXPECT_EQ(layer->inputKeyButtons[0].keyCode, c.held);  // rewritten on the button itself
    Send(button, engine::EventTriggerType::PointerExit);
    EXPECT_FALSE(layer->Contains(c.held));
    // The button already carries its rewritten code here, so this press also shows that the new
    // code is held as it is. Two downs without an up between them must still make one entry, or a
    // single up would leave the key stuck.
    Send(button, engine::EventTriggerType::PointerDown);
    Send(button, engine::EventTriggerType::PointerDown);
    EXPECT_EQ(layer->Count(), 1);  // held once
    Send(button, engine::EventTriggerType::PointerUp);
    EXPECT_EQ(layer->Count(), 0);
}

// The two shift codes stand for other keys: left shift holds Backspace and right shift holds At. A
// plain 'q' passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Rewrites, KeyButton,
                         ::testing::Values(KeyButtonCase{"LeftShiftHoldsBackspace", kLeftShift, kBackspace},
                                           KeyButtonCase{"RightShiftHoldsAt", kRightShift, kAt},
                                           KeyButtonCase{"OtherKeysAsAuthored", 'q', 'q'}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TouchButtons, AnEscapeButtonIsSeenOnceHoweverLongItIsHeld) {
    // One probe is made before the layer and one after it, so the single sighting must hold for
    // components on either side of it.
    TouchProbe* before = MakeProbe({kEscape});
    MakeLayer();
    TouchProbe* after = MakeProbe({kEscape});
    engine::GameObject* button = AddButton(GameKeyTypes::Back, kEscape);
    Frame();
    Send(button, engine::EventTriggerType::PointerDown);
    // Five frames held and two more after the release still give each probe a count of one, not
    // five, so a long touch cannot act as repeated presses.
    Frame(5);
    Send(button, engine::EventTriggerType::PointerUp);
    Frame(2);
    EXPECT_EQ(before->keyPolls[kEscape], 1);
    EXPECT_EQ(after->keyPolls[kEscape], 1);
}

TEST_F(TouchButtons, TheMenuScreenHidesEveryButton) {
    MakeLayer();
    engine::GameObject* action = AddButton(GameKeyTypes::Action);
    engine::GameObject* back = AddButton(GameKeyTypes::Back);
    // Set before the first frame, because that frame is what hides this button together with the
    // others.
    layer->miniGameBackButton = engine::GameObject::Create("MiniGameBack");
    Frame();
    EXPECT_FALSE(action->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FALSE(layer->miniGameBackButton->activeSelf());
    EXPECT_EQ(engine::Application::sleepTimeout(), -2);  // the system's own time-out
}

TEST_F(TouchButtons, HidingAButtonReleasesItsKey) {
    MakeLayer();
    engine::GameObject* light = AddButton(GameKeyTypes::Light, 'l');
    Frame();
    // The first frame hid the button, so it has to be shown again before it can be pressed as in
    // play.
    layer->UpdateAvailableButtons(GameKeyTypes::Light, true);
    Send(light, engine::EventTriggerType::PointerDown);
    ASSERT_TRUE(layer->Contains('l'));
    // No pointer-up is sent. A hidden button may never get one, so hiding must let go of the key
    // itself or 'l' would stay held.
    layer->UpdateAvailableButtons(GameKeyTypes::Light, false);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(layer->Contains('l'));
    EXPECT_FALSE(layer->GetStatusOfAvailableButton(GameKeyTypes::Light));
}

TEST_F(TouchButtons, SingleButtonUpdatesKeepTheShownSetInStep) {
    MakeLayer();
    AddButton(GameKeyTypes::Action);
    Frame();
    layer->UpdateAvailableButtons(GameKeyTypes::Action, true);
    // Showing a button that is already shown must not add it twice; the set still has one entry.
    layer->UpdateAvailableButtons(GameKeyTypes::Action, true);
    EXPECT_EQ(layer->availableButtons().size(), 1u);
    EXPECT_TRUE(layer->GetStateOfTemporaryButton(GameKeyTypes::Action));
    engine::LogCapture log;
    // No Disguise button was added, so the request is logged and its state reads as false.
    layer->UpdateAvailableButtons(GameKeyTypes::Disguise, true);
    EXPECT_TRUE(log.Contains("Button: Disguise not found!"));
    EXPECT_FALSE(layer->GetStateOfTemporaryButton(GameKeyTypes::Disguise));
}

// Switching characters asks for the aim buttons each time: a touch set without them says so
// once, and a new set once again.
TEST_F(TouchButtons, AButtonMissingFromTheTouchSetIsReportedOncePerSet) {
    MakeLayer();
    AddButton(GameKeyTypes::Action);
    Frame();
    engine::LogCapture log;
    // Three rounds with two missing keys make six requests but two errors, one for each key.
    for (int i = 0; i < 3; ++i) {
        layer->UpdateAvailableButtons(GameKeyTypes::Aim, false);
        layer->UpdateAvailableButtons(GameKeyTypes::AimMirror, false);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_TRUE(log.Contains("Button: Aim not found!"));
    EXPECT_TRUE(log.Contains("Button: AimMirror not found!"));
    // Adding a button makes this a new set once the layer has run. Aim is then reported again,
    // which brings the count from two to three.
    AddButton(GameKeyTypes::Light);
    Frame();
    layer->UpdateAvailableButtons(GameKeyTypes::Aim, false);
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

TEST_F(TouchButtons, PausingHidesTheShownSetAndBackAndReleasesKeys) {
    MakeLayer();
    engine::GameObject* action = AddButton(GameKeyTypes::Action, 'e');
    engine::GameObject* back = AddButton(GameKeyTypes::Back);
    Frame();
    layer->UpdateAvailableButtons(GameKeyTypes::Action, true);
    // Back is shown through its own state and not through the available set, so pausing has to
    // hide and restore it separately.
    layer->SetStateOfTemporaryButton(GameKeyTypes::Back, true);
    Send(action, engine::EventTriggerType::PointerDown);
    // Action is still pressed here. Pausing has to release 'e' as well as hide the button, since
    // the finger may lift while the button is hidden.
    layer->SetPauseGameStatus(true);
    EXPECT_FALSE(action->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FALSE(layer->Contains('e'));
    layer->SetPauseGameStatus(false);
    EXPECT_TRUE(action->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(layer->Contains('e'));  // shown again, holding nothing
}

// Minigames act only while the touch device is in use, which the root's input manager tells.
class TouchMiniGame : public RootTest {
protected:
    // The input backend is replaced before the root is made, so the root starts on the test's
    // devices. The layer comes after the root, whose input manager it asks about touch.
    void SetUp() override {
        RootTest::SetUp();
        engine::Input::SetBackend(std::make_unique<engine::TestInputBackend>());
        MakeReadyRoot();
        layer = engine::GameObject::Create("MobileInput")->AddComponent<MobileInput>();
        layer->miniGameBackButton = engine::GameObject::Create("MiniGameBack");
        for (GameKeyTypes key : {GameKeyTypes::Action, GameKeyTypes::Switch, GameKeyTypes::Back}) {
            engine::GameObject* button = engine::GameObject::Create(std::string(GameKeyTypesName(key)));
            layer->temporaryButtons.push_back({key, button});
        }
        // The layer's first run hides the buttons, so the gameplay set is shown after this step
        // and not before.
        Step();
        layer->UpdateAvailableButtons(GameKeyTypes::Action, true);
        layer->UpdateAvailableButtons(GameKeyTypes::Switch, true);
        layer->SetStateOfTemporaryButton(GameKeyTypes::Back, true);
    }
    // Writes the input manager's flag directly. Tests here take no step between this and the call
    // they check, so the choice is not polled away.
    void UseTouch(bool touch) { TavlinGame::instance()->inputManager()->isUsingMobile = touch; }
    bool Shown(GameKeyTypes key) const { return layer->GetStateOfTemporaryButton(key); }
    bool BackShown() const { return layer->miniGameBackButton->activeSelf(); }

    MobileInput* layer = nullptr;
};

TEST_F(TouchMiniGame, AMinigameSwapsTheSetForItsBackButtonAndGivesItBack) {
    UseTouch(true);
    // The first argument opens or closes the minigame, and the second says whether the player may
    // leave it. Opening saves Action and Switch, then empties the set.
    layer->MiniGameStateChanged(true, true);
    EXPECT_FALSE(Shown(GameKeyTypes::Action));
    EXPECT_FALSE(Shown(GameKeyTypes::Switch));
    EXPECT_TRUE(Shown(GameKeyTypes::Back));  // untouched
    EXPECT_TRUE(BackShown());
    layer->UpdateAvailableButtons(GameKeyTypes::Action, true);  // dropped on closing
    layer->MiniGameStateChanged(false, true);
    EXPECT_FALSE(BackShown());
    EXPECT_TRUE(Shown(GameKeyTypes::Action));
    EXPECT_TRUE(Shown(GameKeyTypes::Switch));
    // Action was shown again while the minigame was open, but closing puts the saved set in place
    // of the current one. The result is two entries, not three.
    EXPECT_EQ(layer->availableButtons().size(), 2u);
}

TEST_F(TouchMiniGame, AMinigameThatMayNotBeLeftShowsNoBackButton) {
    UseTouch(true);
    // Without permission to leave, the back button stays hidden, but the gameplay set is still
    // saved and emptied, and closing brings it back.
    layer->MiniGameStateChanged(true, false);
    EXPECT_FALSE(BackShown());
    EXPECT_TRUE(layer->availableButtons().empty());
    layer->MiniGameStateChanged(false, true);
    EXPECT_TRUE(Shown(GameKeyTypes::Switch));
}

TEST_F(TouchMiniGame, ClosingAMinigameThatNeverOpenedKeepsTheGameplaySet) {
    UseTouch(false);
    layer->MiniGameStateChanged(true, true);  // a pad was in use: nothing happens
    EXPECT_TRUE(Shown(GameKeyTypes::Action));
    EXPECT_FALSE(BackShown());
    UseTouch(true);
    // Opening was ignored, so there is no saved set. Closing must notice this; restoring
    // regardless would wipe the two buttons that are on screen.
    layer->MiniGameStateChanged(false, true);
    EXPECT_TRUE(Shown(GameKeyTypes::Action));
    EXPECT_TRUE(Shown(GameKeyTypes::Switch));
    EXPECT_EQ(layer->availableButtons().size(), 2u);
}

TEST_F(TouchMiniGame, AViewOpenedOverAMinigameKeepsTheGameplaySetSaved) {
    UseTouch(true);
    layer->MiniGameStateChanged(true, true);
    // The set is already empty at the second opening. Saving it again would overwrite Action and
    // Switch with nothing, so the first save has to stand, and one close is enough to restore it.
    layer->MiniGameStateChanged(true, true);
    layer->MiniGameStateChanged(false, true);
    EXPECT_TRUE(Shown(GameKeyTypes::Action));
    EXPECT_TRUE(Shown(GameKeyTypes::Switch));
}

TEST_F(TouchMiniGame, TheTouchCanvasShowsExactlyWhileTheTouchDeviceIsInUse) {
    engine::GameObject* touchCanvas = engine::GameObject::Create("TouchCanvas");
    layer->canvas = touchCanvas;
    // Touch off comes first, because a new object starts out active; the hidden canvas is then a
    // real change, and so is showing it again.
    UseTouch(false);
    layer->Update();  // one touch step, without letting the input manager poll in between
    EXPECT_FALSE(touchCanvas->activeSelf());
    UseTouch(true);
    layer->Update();
    EXPECT_TRUE(touchCanvas->activeSelf());
}

}  // namespace
}  // namespace tavlin::test
