/*
 * Lets a button's row capture one key. OpenForEditing marks the row and turns off its navigation;
 * Update then polls while the row is selected, offers the first allowed key to the listeners and
 * closes the row. Update does not write chosenKeyCode itself: RefreshBindings and RefreshUI work
 * from whatever value it holds when they are called.
 */
#include "game/ui/input_chooser.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/tavlin_game.h"
#include "game/input/input_manager.h"
#include "game/input/mobile_input.h"
#include "game/input/sprite_canvas_picker.h"

namespace tavlin {

const std::vector<int>& InputChooser::allowedKeyCodes() {
    // Built once, on first use. PressedAllowedKey walks the list in this order, so when two
    // allowed keys go down in one frame the earlier entry wins: 0 beats A.
    static const std::vector<int> codes = [] {
        std::vector<int> c;
        for (int k = '0'; k <= '9'; ++k) c.push_back(k);
        // Minus, Equals, Backspace, Insert, Home, PageUp, Delete, End, PageDown, the arrows
        // (left, right, up, down), Tab, CapsLock, LeftShift, LeftWindows, LeftControl, LeftAlt.
        for (int k : {45, 61, 8, 277, 278, 280, 127, 279, 281, 276, 275, 273, 274, 9, 301, 304, 311, 306, 308})
            c.push_back(k);
        for (char k : std::string_view("qwertyuiop")) c.push_back(k);
        c.push_back(91);  // [
        c.push_back(93);  // ]
        c.push_back(92);  // backslash
        for (char k : std::string_view("asdfghjkl")) c.push_back(k);
        c.push_back(59);  // ;
        c.push_back(34);  // "
        c.push_back(13);  // Return
        for (char k : std::string_view("zxcvbnm")) c.push_back(k);
        for (int k : {44, 46, 47, 32, 27}) c.push_back(k);  // , . / Space Escape
        for (int k = 282; k <= 291; ++k) c.push_back(k);     // F1 to F10
        for (int k = 350; k <= 365; ++k) c.push_back(k);     // pad 1 buttons 0 to 15
        return c;
    }();
    return codes;
}

void InputChooser::OpenForEditing() {
    if (editable) return;
    editable = true;
    frameEditableChanged = engine::Time::frameCount();
    if (displayImage) displayImage->color = engine::Color::red();
    // Direction keys must not move the selection while a key is awaited.
    if (auto* button = GetComponent<engine::Button>()) button->navigation = nullNav;
}

void InputChooser::CloseForEditing() {
    // Stamped only if the row was open, so closing an already closed row does not make
    // editingThisFrame true.
    if (editable) frameClosed_ = engine::Time::frameCount();
    editable = false;
    if (displayImage) displayImage->color = engine::Color::white();
    if (auto* button = GetComponent<engine::Button>()) button->navigation = engine::Navigation::defaultNavigation();
}

void InputChooser::RefreshBindings() {
    TavlinGame* root = TavlinGame::instance();
    if (InputManager* input = root ? root->inputManager() : nullptr) input->SetKeyboardInput(keyType, chosenKeyCode);
}

void InputChooser::RefreshUI() {
    if (!displayImage) return;
    SpriteCanvasPicker* picker = SpriteCanvasPicker::spriteCanvasPicker();
    displayImage->sprite = picker ? picker->keyboardSet.GetSprite(chosenKeyCode) : nullptr;
}

// For a row opened in frame 100 that takes a key in frame 101, this holds through frame 101 and is
// false from 102, so a caller gets the same answer whether it asks before or after this row's
// Update.
bool InputChooser::editingThisFrame() const {
    return editable || frameClosed_ == engine::Time::frameCount();
}

int InputChooser::PressedAllowedKey() {
    MobileInput* touch = MobileInput::Instance();
    for (int code : allowedKeyCodes())
        if (engine::Input::GetKeyDown(code) || (touch && touch->Contains(code))) return code;
    return 0;
}

void InputChooser::Update() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || events->currentSelectedGameObject() != gameObject()) {
        if (editable) CloseForEditing();
        return;
    }
    // In the opening frame the key that opened the row still counts as just pressed, so reading
    // starts one frame later.
    if (!editable || engine::Time::frameCount() == frameEditableChanged) return;
    MobileInput* touch = MobileInput::Instance();
    if (!engine::Input::anyKeyDown() && !(touch && touch->Count() > 0)) return;
    int code = PressedAllowedKey();
    if (code == 0) return;
    // Listeners run while the row is still open; closing afterwards stamps the frame and restores
    // the default navigation.
    onKeyboardInputChanged.Invoke(this, code);
    CloseForEditing();
}

}  // namespace tavlin
