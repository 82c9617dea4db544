// The keyboard path with the touch layer: virtual keys and gesture states read as keys.
#include <gtest/gtest.h>

#include <vector>

#include "game/input/mobile_input.h"
#include "tests/game/input/input_fixture.h"

namespace tavlin::test {
namespace {

using engine::KeyCode;

// Presses virtual keys on a MobileInput layer, or taps the screen, and checks what the keyboard
// path makes of them. The InputManager runs beside the layer, so a key pressed on the layer shows
// up in the record read with Now() only after a Step. One test skips the record and asks the key
// data directly.
class TouchKeys : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        input = MakeInputRoot();
        touch = engine::GameObject::Create("Touch")->AddComponent<MobileInput>();
        Step();
    }
    InputManager* input = nullptr;
    MobileInput* touch = nullptr;
};

// A virtual key has no edges of its own: while it is held, down, hold and up are all true in each
// record. Code that acts on a down therefore acts again every frame until ReleaseKeyCode is
// called.
TEST_F(TouchKeys, AVirtualKeyHeldThreeFramesIsPressedHeldAndReleasedInEach) {
    touch->PressKeyCode(engine::ToInt(KeyCode::Space));
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        const GameInputEvent& r = Now();
        EXPECT_TRUE(r.actionButtonDown() && r.actionButtonHold() && r.actionButtonUp()) << frame;
        EXPECT_TRUE(r.stealDown() && r.steal() && r.stealUp()) << "Steal shares Space, frame " << frame;
        EXPECT_TRUE(r.anyActionDown());
        EXPECT_FALSE(r.anyKey()) << "no device key went down";
    }
    EXPECT_TRUE(input->isUsingMobile);
    touch->ReleaseKeyCode(engine::ToInt(KeyCode::Space));
    Step();
    // One step after the release the record equals a default one, so nothing of the key lingers.
    EXPECT_TRUE(Now().Equals(GameInputEvent()));
}

TEST_F(TouchKeys, TheTouchButtonsCodesDriveSpecialActionAndDisguise) {
    touch->PressKeyCode(engine::ToInt(KeyCode::Backspace));
    touch->PressKeyCode(engine::ToInt(KeyCode::RightArrow));
    Step();
    EXPECT_TRUE(Now().specialActionDown());
    EXPECT_EQ(Now().leftStick().x, 1);
    // The first two keys are released before At goes down, because a virtual key stays in force
    // until it is released.
    touch->ReleaseKeyCode(engine::ToInt(KeyCode::Backspace));
    touch->ReleaseKeyCode(engine::ToInt(KeyCode::RightArrow));
    touch->PressKeyCode(engine::ToInt(KeyCode::At));
    Step();
    EXPECT_TRUE(Now().disguiseDown());
}

// The key data is asked with no Step after the press. No pad button is down, so the three true
// answers for pad 0 can only come from the virtual X.
TEST_F(TouchKeys, VirtualKeysReachThePadTestsFirst) {
    devices->ConnectPad(0, "Xbox Wireless Controller");
    engine::Input::Update(0.1f);
    touch->PressKeyCode(engine::ToInt(KeyCode::X));
    EXPECT_TRUE(input->inputKeyData()->CheckButton(GameKeyTypes::Switch, 0));
    EXPECT_TRUE(input->inputKeyData()->CheckButtonDown(GameKeyTypes::Switch, 0));
    EXPECT_TRUE(input->inputKeyData()->CheckButtonUp(GameKeyTypes::Switch, 0));
}

// A quick tap on the game view is the action press on touch devices, in one record with the
// tap's release.
TEST_F(TouchKeys, ATapOnTheGameViewPressesActionAndStealOnATouchDevice) {
    engine::Application::SetMobilePlatform(true);
    devices->AddTouch(0, {500, 500});
    Step();
    devices->RemoveTouch(0);
    // The press may land in any of the three steps after the lift, but must come exactly once,
    // together with the steal press and the tap's release.
    int pressed = 0;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        const GameInputEvent& r = Now();
        if (r.actionButtonDown()) {
            ++pressed;
            EXPECT_TRUE(r.stealDown());
            EXPECT_TRUE(r.tapButtonUp());
        }
    }
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace tavlin::test
