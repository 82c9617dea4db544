/*
 * Turns the state of the devices into one published input record per frame and tracks which device
 * is in use. Start waits for the root and then builds the key data; until that is done, Update
 * returns at once. Update asks the keyboard path first and the pads only if it gives no record,
 * reports a change of device, then publishes and logs the result. The remaining methods serve
 * rebinding: they find a held key or moved pad control and write bindings into the tables that
 * Update polls with.
 */
#include "game/input/input_manager.h"

#include <cmath>
#include <exception>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/input/input_polls.h"

namespace tavlin {
namespace {

using engine::Input;

constexpr engine::Vector2 kCursorHotspot{-8, 20};
constexpr int kPadAxesToScan = 14;
constexpr int kPadButtonsToScan = 20;
constexpr float kDetectThreshold = 0.1f;
constexpr int kLastDetectableKey = 329;

}  // namespace

void InputManager::Awake() {
    // The published record outlives any one engine run; a reset starts from a blank one.
    static const bool resetHookAdded = [] {
        // The default constructor does not publish, so Validate is what makes the blank record
        // current.
        engine::Engine::AddResetHook("GameInputEvent", [] { GameInputEvent().Validate(); });
        return true;
    }();
    (void)resetHookAdded;
}

void InputManager::Start() { StartRoutine(WaitForRootThenInit()); }

engine::Routine InputManager::WaitForRootThenInit() {
    while (!ReadinessGate::root()) co_await engine::WaitForNextFrame{};
    auto data = std::make_unique<InputKeyData>();
    data->Init();
    // Handed over only after Init has finished, because Update takes a non-null pointer as the
    // sign that the bindings are ready.
    inputKeyData_ = std::move(data);
    if (!cursor.empty()) engine::Application::SetCursor(cursor, kCursorHotspot);
}

InputManager::JoystickType InputManager::JoystickTypeNow() const {
    // The remembered id can lie past the end of the list when fewer pads are connected, so it is
    // checked before the lookup.
    if (currentJoystickId < 0 || currentJoystickId >= static_cast<int>(Input::GetJoystickNames().size()))
        return JoystickType::NONE;
    return JoystickTypeOfPad(currentJoystickId);
}

void InputManager::RaiseDeviceChanged() {
    // A failing subscriber must not cost the frame its input record.
    try {
        OnInputDeviceChanged.Raise();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("OnInputDeviceChanged: a handler failed: ") + e.what());
    }
}

void InputManager::Update() {
    InputKeyData* keys = inputKeyData_.get();
    if (!keys) return;

    const bool tapIsAction = engine::Application::isMobilePlatform() || engine::Application::isEditor();
    // The x passed in comes from the record that is current before this poll, normally last
    // frame's; it must be read before a new record is published.
    std::optional<GameInputEvent> record =
        PollKeyboardPath(*keys, GameInputEvent::current().leftStick().x, tapIsAction);
    if (record && isUsingJoystick) {
        isUsingKeyboard = true;
        isUsingJoystick = false;
        RaiseDeviceChanged();
    }
    if (!record) {
        const int pads = static_cast<int>(Input::GetJoystickNames().size());
        for (int i = 0; i < pads; ++i) {
            if (JoystickTypeOfPad(i) == JoystickType::NONE) continue;
            // The first pad with a record ends the loop, so the lowest index wins and the pads
            // after it are not polled this frame.
            record = PollPad(*keys, i);
            if (!record) continue;
            if (i == currentJoystickId) {
                if (isUsingKeyboard) {
                    isUsingKeyboard = false;
                    isUsingJoystick = true;
                    RaiseDeviceChanged();
                }
            } else {
                // Another pad always counts as a change of device.
                currentJoystickId = i;
                isUsingKeyboard = false;
                isUsingJoystick = true;
                RaiseDeviceChanged();
            }
            break;
        }
    }
    // Copied from the keyboard flag every frame, so a value set elsewhere lasts only until the
    // next Update.
    isUsingMobile = isUsingKeyboard;
    currentJoystickType = JoystickTypeNow();

    // Comes after the polls and the change handlers, so this record replaces whatever they left as
    // current. Without input a blank one is published, or last frame's keys would still read as
    // held.
    if (record)
        record->Validate();
    else
        GameInputEvent().Validate();
    recordLog_.Observe(GameInputEvent::current());
}

void InputManager::SetKeyboardInput(GameKeyTypes key, int keyCode) {
    if (keyCode == 0 || !inputKeyData_ || !inputKeyData_->keyBoardBindings) return;
    KeyboardBindings& table = *inputKeyData_->keyBoardBindings;
    GameKeyTypes holder = table.FindKeyFor(keyCode);
    // Keeps a key code on one game key: if Action holds 32 and Light is to get it, Action is set
    // to 0 first. Clearing must precede the new binding, since the holder may be `key` itself.
    if (holder != GameKeyTypes::None) table.Set(holder, 0);
    table.Set(key, keyCode);
}

std::optional<Binding> InputManager::DetectJoystickInput(GameKeyTypes key, int padIndex) const {
    // Axes are scanned before buttons, so an axis resting beyond 0.1 wins over a held button. A
    // reading of -0.5 on axis 2 gives a negative binding of axis 2.
    for (int axis = 0; axis < kPadAxesToScan; ++axis) {
        float v = Input::GetJoystickAxis(padIndex, axis);
        if (std::fabs(v) <= kDetectThreshold) continue;
        bool positive = v > 0;
        engine::Log::Info("Detected Input Axis :" + std::to_string(axis) + " Positive " +
                          (positive ? "True" : "False") + " ");
        return Binding::CreateJoystickBind(key, padIndex, axis, true, positive);
    }
    for (int button = 0; button < kPadButtonsToScan; ++button) {
        if (!Input::GetKey(engine::JoystickButtonKey(padIndex + 1, button))) continue;
        engine::Log::Info("Detected Input Button : " + std::to_string(button));
        return Binding::CreateJoystickBind(key, padIndex, button, false, true);
    }
    return std::nullopt;
}

bool InputManager::SetJoystickInput(GameKeyTypes key, int padIndex) {
    // The key number becomes an array index below, so one outside the enumeration is refused here.
    if (!inputKeyData_ || !IsGameKeyTypes(ToInt(key))) return false;
    std::optional<Binding> found = DetectJoystickInput(key, padIndex);
    if (!found) return false;
    auto& pads = inputKeyData_->joystickBindings;
    while (static_cast<int>(pads.size()) < padIndex + 1) pads.emplace_back();
    InputDictionary& pad = pads[padIndex];
    if (!pad.inputDictionary) pad.inputDictionary.emplace();
    (*pad.inputDictionary)[static_cast<size_t>(ToInt(key))] = found;
    return true;
}

int InputManager::DetectTheKeyboardInput() {
    // Codes are tried upwards, so the lowest held one wins. A result of 0 means no key, and
    // SetKeyboardInput ignores it.
    for (int key = 0; key <= kLastDetectableKey; ++key)
        if (Input::GetKey(key)) return key;
    return 0;
}

}  // namespace tavlin
