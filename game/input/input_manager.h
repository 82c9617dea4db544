#pragma once
// InputManager: on the root object beside TavlinGame, which hands it out. Once per frame it
// polls the keyboard path (keys with the touch layer's virtual keys and states) and, only when
// that reports nothing, the pads in index order, the first pad with input winning; it
// publishes that record as GameInputEvent::current(), or an all-false one without input, and
// raises OnInputDeviceChanged whenever the device in use changes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/routine/routine.h"
#include "game/input/input_key_data.h"
#include "game/input/input_record_log.h"
#include "game/input/joystick_type.h"

namespace tavlin {

class InputManager : public engine::Behaviour {
public:
    using JoystickType = tavlin::JoystickType;

    // The keyboard path is the device in use.
    bool isUsingKeyboard = true;
    // A pad is the device in use.
    bool isUsingJoystick = true;
    // Copy of isUsingKeyboard, refreshed every frame; menus, prompts and the HUD choose their
    // touch variants by it.
    bool isUsingMobile = true;
    // Index of the pad in use among the device layer's pad names; -1 before any pad was used.
    int currentJoystickId = -1;
    // Family of the pad in use, refreshed every frame (JoystickTypeNow); NONE before a pad
    // was used and while its slot is empty.
    JoystickType currentJoystickType = JoystickType::NONE;
    // Raised whenever the device in use changes.
    engine::Event<> OnInputDeviceChanged;
    // Mouse cursor image (a texture name); none when empty.
    std::string cursor;

    // The bindings; absent until the start routine has found the root.
    InputKeyData* inputKeyData() const { return inputKeyData_.get(); }

    // The family of a pad from its reported name; an empty name marks a disconnected pad.
    static JoystickType GetJoystickTypeFromName(std::string_view name) { return tavlin::GetJoystickTypeFromName(name); }
    // NONE while currentJoystickId names no listed pad, else that pad's family.
    JoystickType JoystickTypeNow() const;

    // Binds a game key to a key code, taking the code from the game key that had it first, so
    // one key code never drives two game keys. Nothing for the key code None.
    void SetKeyboardInput(GameKeyTypes key, int keyCode);
    // Rebinding a pad: binds the pad input found now (DetectJoystickInput) to the game key.
    bool SetJoystickInput(GameKeyTypes key, int padIndex);
    // The first pad axis beyond 0.1 (axes 0 to 13), else the first held button (0 to 19) of
    // that pad, as a binding of the game key; nothing without either.
    std::optional<Binding> DetectJoystickInput(GameKeyTypes key, int padIndex) const;
    // The first key code from 0 to 329 held now, or None.
    static int DetectTheKeyboardInput();

    template <class V> void Fields(V& v) { v("cursor", cursor); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine WaitForRootThenInit();
    void RaiseDeviceChanged();

    std::unique_ptr<InputKeyData> inputKeyData_;
    InputRecordLog recordLog_;
};

}  // namespace tavlin
