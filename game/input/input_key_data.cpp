/*
 * Answers whether a game key is held, pressed or released, asking the touch layer first and then
 * the keyboard table or a pad's table. Init builds the keyboard table from the defaults, the
 * stored text and two fixed rebinds, and stores the result. Pad tables are made on demand, when a
 * hold test meets a pad index beyond the list or a pad of another family in a known slot. The pad
 * press and release tests share one flag in each binding, so each relies on the other being
 * polled.
 */
#include "game/input/input_key_data.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "game/input/default_bindings.h"
#include "game/input/input_data_serialization.h"
#include "game/input/mobile_input.h"

namespace tavlin {
namespace {

using engine::Input;

// Applies to axis readings only. The held test uses the binding's own `sleep`, so the two can
// disagree about a small deflection.
constexpr float kAxisDeadZone = 0.2f;
constexpr int kLastBindablePad = 3;

// The touch layer's part of every key test: the bound key code as a virtual key, or the game
// key's own state.
bool TouchReports(const InputKeyData& data, GameKeyTypes key, MobileGameKeyStatus status) {
    MobileInput* touch = MobileInput::Instance();
    if (!touch) return false;
    // This route ignores `status`: a virtual key held by the touch layer satisfies the DOWN, HOLD
    // and UP tests alike. It goes through the keyboard table even when a pad test is asking.
    if (auto code = data.KeyboardCode(key); code && touch->Contains(*code)) return true;
    return touch->CheckStatus(key, status);
}

void LogRejected(std::string_view why) {
    engine::Log::Error(std::string("Stored key bindings \"") + InputKeyData::PLAYER_PREFS_KEY + "\" rejected (" +
                       std::string(why) + "): the default bindings are in use and stored");
}

}  // namespace

void InputKeyData::Init() {
    if (engine::Prefs::HasKey(PLAYER_PREFS_KEY)) {
        // A value stored as another type reads as the default: a marker no stored record holds
        // tells the two apart.
        static constexpr std::string_view kNotAText = "\x01";
        std::string text = engine::Prefs::GetString(PLAYER_PREFS_KEY, kNotAText);
        if (text == kNotAText) {
            LogRejected("not a text");
        } else {
            // The result is not needed here: empty or rejected text leaves the table as it was,
            // and the check below supplies the defaults if there is none.
            DeserializeInput(text);
        }
    }
    if (!keyBoardBindings) SetDefaultKeyboardBindings();
    // The touch buttons send these codes for the two keys (they rewrite the shifts).
    keyBoardBindings->Set(GameKeyTypes::SpecialAction, engine::ToInt(engine::KeyCode::Backspace));
    keyBoardBindings->Set(GameKeyTypes::Disguise, engine::ToInt(engine::KeyCode::At));
    SerializeChangedInput();
}

bool InputKeyData::DeserializeInput(std::string_view text) {
    if (text.empty()) return true;
    std::string why;
    std::vector<std::string> skipped;
    auto record = InputDataSerialization::Read(text, why, skipped);
    if (!record) {
        LogRejected(why);
        return false;
    }
    for (const std::string& line : skipped)
        engine::Log::Warning(std::string("Stored key bindings \"") + PLAYER_PREFS_KEY + "\": skipped " + line);
    // The stored pairs go on top of a filled table, so a game key that the text does not mention
    // keeps its present or default binding.
    if (!keyBoardBindings) SetDefaultKeyboardBindings();
    for (const KeyBindingTouple& pair : record->keyboardBindings) keyBoardBindings->Set(pair.t1, pair.t2);
    return true;
}

void InputKeyData::SerializeChangedInput() {
    if (!keyBoardBindings) return;
    engine::Prefs::SetString(PLAYER_PREFS_KEY, InputDataSerialization::Write(*keyBoardBindings));
    // Without a settings folder (a run that keeps no settings) there is nothing to flush to.
    if (!engine::Prefs::folder().empty()) engine::Prefs::Save();
}

void InputKeyData::SetDefaultKeyboardBindings() {
    if (!keyBoardBindings) keyBoardBindings.emplace();
    FillDefaultKeyboardBindings(*keyBoardBindings);
}

std::optional<int> InputKeyData::KeyboardCode(GameKeyTypes key) const {
    return keyBoardBindings ? keyBoardBindings->Get(key) : std::nullopt;
}

void InputKeyData::InitJoysticks() {
    const auto& names = Input::GetJoystickNames();
    engine::Log::Error("Init Joysticks: " + std::to_string(names.size()));
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        while (static_cast<int>(joystickBindings.size()) < i + 1) joystickBindings.emplace_back();
        // A table that still suits its pad is kept, with the rebinds and press flags in it. Making
        // a new one would lose both.
        if (joystickBindings[i].inputDictionary && !PadTableOutdated(i)) continue;
        switch (JoystickTypeOfPad(i)) {
            case JoystickType::XBOX: SetDefaultXboxJoystickBindingsAndroid(i); break;
            case JoystickType::PS: SetDefaultPSJoystickBindings(i); break;
            default: break;
        }
    }
}

// True only if the slot has a table and now holds a pad of another known family. NONE is not a
// change: an XBOX table survives while the slot reads NONE and is used again if XBOX returns, but
// is outdated once PS appears.
bool InputKeyData::PadTableOutdated(int padIndex) const {
    if (padIndex < 0 || padIndex >= static_cast<int>(joystickBindings.size())) return false;
    const InputDictionary& pad = joystickBindings[padIndex];
    if (!pad.inputDictionary) return false;
    JoystickType now = JoystickTypeOfPad(padIndex);
    return now != JoystickType::NONE && now != pad.tableFamily;
}

// Replaces the whole table of a pad and records its family, which PadTableOutdated compares later.
// Indices 0 to 3 are taken; the limit is checked before the list grows, so a refused index adds no
// entry.
void InputKeyData::ApplyPadTable(int padIndex, InputDictionary::Table table, JoystickType family) {
    if (padIndex > kLastBindablePad) {
        engine::Log::Error("Attempt to bind joystick with id greater that 3");
        return;
    }
    if (padIndex < 0) return;
    while (static_cast<int>(joystickBindings.size()) < padIndex + 1) joystickBindings.emplace_back();
    joystickBindings[padIndex].inputDictionary = table;
    joystickBindings[padIndex].tableFamily = family;
}

// The three Xbox setters all record the same family, so PadTableOutdated sees no difference
// between their tables and InitJoysticks does not swap one for another.
void InputKeyData::SetDefaultXboxJoystickBindingsAndroid(int padIndex) {
    ApplyPadTable(padIndex, XboxAndroidPadTable(padIndex), JoystickType::XBOX);
}
void InputKeyData::SetDefaultXboxJoystickBindings(int padIndex) {
    ApplyPadTable(padIndex, XboxDesktopPadTable(padIndex), JoystickType::XBOX);
}
void InputKeyData::SetDefaultXboxJoystickBindingsIOS(int padIndex) {
    ApplyPadTable(padIndex, XboxIOSPadTable(padIndex), JoystickType::XBOX);
}
void InputKeyData::SetDefaultPSJoystickBindings(int padIndex) {
    ApplyPadTable(padIndex, PSPadTable(padIndex), JoystickType::PS);
}

bool InputKeyData::GetKeyboardKey(GameKeyTypes key) const {
    if (TouchReports(*this, key, MobileGameKeyStatus::HOLD)) return true;
    auto code = KeyboardCode(key);
    return code && Input::GetKey(*code);
}

bool InputKeyData::GetKeyboardKeyDown(GameKeyTypes key) const {
    if (TouchReports(*this, key, MobileGameKeyStatus::DOWN)) return true;
    auto code = KeyboardCode(key);
    return code && Input::GetKeyDown(*code);
}

bool InputKeyData::GetKeyboardKeyUp(GameKeyTypes key) const {
    if (TouchReports(*this, key, MobileGameKeyStatus::UP)) return true;
    auto code = KeyboardCode(key);
    return code && Input::GetKeyUp(*code);
}

// The pointer leads into a table that InitJoysticks can replace or move, so it must not be kept
// across a call to CheckButton.
Binding* InputKeyData::PadBinding(GameKeyTypes key, int padIndex) {
    if (padIndex < 0 || padIndex >= static_cast<int>(joystickBindings.size())) return nullptr;
    return joystickBindings[padIndex].Find(key);
}

bool InputKeyData::CheckButton(GameKeyTypes key, int padIndex) {
    if (TouchReports(*this, key, MobileGameKeyStatus::HOLD)) return true;
    // Comes before the lookup, because it can grow the list and remake tables.
    if (padIndex >= static_cast<int>(joystickBindings.size()) || PadTableOutdated(padIndex)) InitJoysticks();
    Binding* binding = PadBinding(key, padIndex);
    return binding && GetActionBindIsDown(*binding);
}

bool InputKeyData::CheckButtonDown(GameKeyTypes key, int padIndex) {
    if (TouchReports(*this, key, MobileGameKeyStatus::DOWN)) return true;
    // Returns before the hold test, so a press test alone does not make a missing table;
    // CheckButton has to be called for that pad.
    if (!PadBinding(key, padIndex)) return false;
    bool held = CheckButton(key, padIndex);
    Binding* binding = PadBinding(key, padIndex);  // the hold test may have remade the table
    // For a button held over three frames, the first finds the flag clear, sets it and reports the
    // press; the next two find it set and report nothing. In this class only CheckButtonUp clears
    // the flag, so a key whose release is not polled reports no second press.
    if (!binding || !held || binding->downLastFrame) return false;
    binding->downLastFrame = true;
    return true;
}

bool InputKeyData::CheckButtonUp(GameKeyTypes key, int padIndex) {
    if (TouchReports(*this, key, MobileGameKeyStatus::UP)) return true;
    if (!PadBinding(key, padIndex)) return false;
    bool held = CheckButton(key, padIndex);
    Binding* binding = PadBinding(key, padIndex);
    // A release counts only after CheckButtonDown has recorded the press. Clearing the flag also
    // readies the press test for the next one.
    if (!binding || held || !binding->downLastFrame) return false;
    binding->downLastFrame = false;
    return true;
}

// Unlike the button tests, this neither asks the touch layer nor remakes tables; without a binding
// the axis reads 0.
float InputKeyData::CheckAxis(GameKeyTypes key, int padIndex) {
    Binding* binding = PadBinding(key, padIndex);
    return binding ? GetAsAxisValue(*binding) : 0.f;
}

bool InputKeyData::GetActionBindIsDown(const Binding& binding) {
    // Bindings number pads from 0, while the button key takes them from 1, hence the + 1; the axis
    // call below takes the number unchanged.
    if (!binding.isBindAxis)
        return Input::GetKey(engine::JoystickButtonKey(binding.joystickNumber + 1, binding.buttonNumber));
    float v = Input::GetJoystickAxis(binding.joystickNumber, binding.axisNumber);
    bool pointsItsWay = binding.positiveAxis ? v > 0 : v < 0;
    // The comparison is strict: with a `sleep` of 0.5, a positive binding is held at 0.6 but not
    // at 0.5 or -0.6.
    return pointsItsWay && std::fabs(v) > binding.sleep;
}

float InputKeyData::GetAsAxisValue(const Binding& binding) {
    if (binding.isBindAxis) {
        float v = Input::GetJoystickAxis(binding.joystickNumber, binding.axisNumber);
        // The sign is kept whatever `positiveAxis` says, and the value is not rescaled: -0.6 gives
        // -0.6 and 0.15 gives 0, so the result jumps from 0 to just over 0.2.
        return std::fabs(v) > kAxisDeadZone ? v : 0.f;
    }
    if (!Input::GetKey(engine::JoystickButtonKey(binding.joystickNumber + 1, binding.buttonNumber))) return 0.f;
    return binding.positiveAxis ? 1.f : -1.f;
}

}  // namespace tavlin
