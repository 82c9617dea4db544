/*
 * Feeds hand-made SDL events and virtual joysticks to the SDL backend and checks the InputFrame
 * that Poll fills in. Events only change the backend's own state through HandleEvent; the frame
 * changes when Poll runs, so each test sends its events first, polls, and then reads. The checks
 * cover the translation from SDL's conventions to the engine's: key numbers, mouse button order, y
 * direction, finger ids and the two pad layouts. Pad tests need one extra Poll at the start to
 * open the device.
 */
#include "engine/input/sdl_input_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"

namespace engine {
namespace {

TEST(SdlInputBackendTest, KeycodesBecomeClassicKeyNumbers) {
    // SDL gives arrows, function keys and modifiers keycodes with a high bit set, far beyond the
    // key range, so they need a real mapping and cannot serve as indexes. Letters and digits keep
    // their ASCII values. A key without a counterpart, such as SDLK_AUDIOPLAY, gives 0.
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_RETURN, 13}, {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32}, {SDLK_0, 48},
        {SDLK_7, 55},        {SDLK_a, 97},      {SDLK_n, 110},     {SDLK_z, 122},    {SDLK_DELETE, 127},
        {SDLK_KP_0, 256},    {SDLK_KP_1, 257},  {SDLK_KP_9, 265},  {SDLK_KP_ENTER, 271},
        {SDLK_UP, 273},      {SDLK_DOWN, 274},  {SDLK_RIGHT, 275}, {SDLK_LEFT, 276},  {SDLK_F1, 282},
        {SDLK_F5, 286},      {SDLK_F8, 289},    {SDLK_F12, 293},   {SDLK_F15, 296},   {SDLK_RSHIFT, 303},
        {SDLK_LSHIFT, 304},  {SDLK_RCTRL, 305}, {SDLK_LCTRL, 306}, {SDLK_RALT, 307},  {SDLK_LALT, 308},
        {SDLK_LGUI, 311},    {SDLK_AUDIOPLAY, 0},
    };
    for (auto [sdl, classic] : cases) EXPECT_EQ(SdlInputBackend::ClassicKeyFromSdl(sdl), classic) << SDL_GetKeyName(sdl);
}

class SdlBackendTest : public ::testing::Test {
protected:
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        // Zeroed first, so the fields a test does not set have known values.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    // SDL reports finger positions as fractions of the window, 0 to 1, with y growing downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    SdlInputBackend backend;
    InputFrame frame;
};

TEST_F(SdlBackendTest, APressAndReleaseBetweenTwoPollsIsHeldForOneFrame) {
    EXPECT_TRUE(backend.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE)));
    // The key is already up again when Poll runs. The press has to be remembered until one frame
    // has shown it, or a quick tap would be lost.
    EXPECT_TRUE(backend.HandleEvent(Key(SDL_KEYUP, SDLK_SPACE)));
    backend.Poll(frame);
    EXPECT_TRUE(frame.keys[32]);
    backend.Poll(frame);
    EXPECT_FALSE(frame.keys[32]);

    backend.HandleEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
    backend.Poll(frame);
    backend.HandleEvent(Key(SDL_KEYDOWN, SDLK_LEFT, true));  // auto-repeat keeps it held
    backend.Poll(frame);
    EXPECT_TRUE(frame.keys[276]);
    backend.HandleEvent(Key(SDL_KEYUP, SDLK_LEFT));
    backend.Poll(frame);
    EXPECT_FALSE(frame.keys[276]);
}

TEST_F(SdlBackendTest, MouseButtonsAreRenumbered) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    backend.HandleEvent(e);
    backend.Poll(frame);
    // SDL numbers the buttons left 1, middle 2, right 3, while the frame puts right at index 1.
    // Subtracting one would put it at 2, which the next check rules out.
    EXPECT_TRUE(frame.mouseButtons[1]);
    EXPECT_FALSE(frame.mouseButtons[2]);
}

TEST_F(SdlBackendTest, FingersInWindowPixelsWithYUp) {
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 1234567, 0.5f, 0.25f));
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f));
    backend.HandleEvent(Finger(SDL_FINGERUP, 99, 0.1f, 0.1f));  // a tap inside one frame
    backend.Poll(frame);
    ASSERT_EQ(frame.touchCount, 2);
    // SDL's ids can be any large number; the frame uses small ones, given out in order of arrival,
    // so 1234567 becomes 0 and 99 becomes 1.
    EXPECT_EQ(frame.touches[0].fingerId, 0);
    EXPECT_FLOAT_EQ(frame.touches[0].position.x, 0.5f * static_cast<float>(Application::screenWidth()));
    // A quarter down from the top is three quarters up from the bottom: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(frame.touches[0].position.y, 0.75f * static_cast<float>(Application::screenHeight()));
    EXPECT_EQ(frame.touches[1].fingerId, 1);
    // The tap was shown for its one frame and is gone now; the first finger is still down.
    backend.Poll(frame);
    ASSERT_EQ(frame.touchCount, 1);
    backend.HandleEvent(Finger(SDL_FINGERUP, 1234567, 0.5f, 0.25f));
    backend.Poll(frame);
    EXPECT_EQ(frame.touchCount, 0);
}

// SDL's virtual joysticks stand in for real pads: they go through the controller database.
class SdlVirtualPadTest : public SdlBackendTest {
protected:
    // Plugs in a virtual pad and opens it, so the test can move its controls. Returns a negative
    // index on failure, which the tests turn into a skip. Six axes and 15 buttons let the
    // SDL_CONTROLLER_ constants serve directly as axis and button indexes.
    int Attach(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.name = name;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) handle_ = SDL_JoystickOpen(index);
        return index;
    }
    void TearDown() override {
        if (handle_) {
            // Detaching needs a device index, but indexes shift as devices come and go. The
            // instance id does not, so it is read before the handle is closed and then looked up
            // in the list.
            SDL_JoystickID id = SDL_JoystickInstanceID(handle_);
            SDL_JoystickClose(handle_);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    // Searches by name because real pads on the machine may take other slots. The result points
    // into frame, so the next Poll changes what it shows.
    const PadFrame* PadNamed(const char* name) const {
        for (const auto& pad : frame.pads)
            if (pad.connected && pad.name == name) return &pad;
        return nullptr;
    }

    SDL_Joystick* handle_ = nullptr;
};

// A name without a family: SDL keeps the plain virtual mapping, and the pad takes the
// Xbox-family layout.
TEST_F(SdlVirtualPadTest, XboxFamilyLayout) {
    if (Attach("Generic Test Pad") < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    backend.Poll(frame);  // opens the pad
    SDL_JoystickSetVirtualButton(handle_, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(handle_, SDL_CONTROLLER_AXIS_LEFTY, 32767);       // stick pulled down
    SDL_JoystickSetVirtualAxis(handle_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    backend.Poll(frame);
    const PadFrame* pad = PadNamed("Generic Test Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->kind, PadKind::Other);
    EXPECT_TRUE(pad->buttons[1]);
    EXPECT_FALSE(pad->buttons[0]);
    // SDL has y growing downwards, so a stick at 32767 reads -1 here.
    EXPECT_FLOAT_EQ(pad->axes[1], -1);  // up is positive
    EXPECT_FLOAT_EQ(pad->axes[8], 1);
    EXPECT_FLOAT_EQ(pad->axes[10], -1);
    EXPECT_FLOAT_EQ(pad->axes[12], 1);
}

TEST_F(SdlVirtualPadTest, PsFamilyLayoutAndUnplugging) {
    if (Attach("PS4 Controller") < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    backend.Poll(frame);  // opens the pad
    // The same SDL button that sits at index 0 in the Xbox layout has to land at index 1 here.
    SDL_JoystickSetVirtualButton(handle_, SDL_CONTROLLER_BUTTON_A, 1);  // cross
    SDL_JoystickSetVirtualAxis(handle_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    backend.Poll(frame);
    const PadFrame* pad = PadNamed("PS4 Controller");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->kind, PadKind::PS);
    EXPECT_TRUE(pad->buttons[1]);
    EXPECT_FALSE(pad->buttons[0]);
    EXPECT_TRUE(pad->buttons[7]);  // R2 as a button
    // Worked out while the pad is connected, since PadNamed skips disconnected pads and could not
    // find it afterwards.
    size_t slot = static_cast<size_t>(pad - frame.pads.data());

    TearDown();
    // The test framework calls TearDown again after the test; the null handle turns that second
    // call into a no-op.
    handle_ = nullptr;
    backend.Poll(frame);
    EXPECT_FALSE(frame.pads[slot].connected);
}

}  // namespace
}  // namespace engine
