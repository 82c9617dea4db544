#pragma once
// The device state the game reads: keys, named buttons and axes, pads, pointer and touches.
// One backend fills a raw frame once per frame (Update, the engine's input phase); presses,
// releases, touch phases and pointer movement are derived from that frame and the one
// before, so they hold for exactly one frame whichever backend runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_backend.h"
#include "engine/input/key_code.h"
#include "engine/input/pad_kind.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Input {
public:
    // Frame steps. Update reads the unscaled frame time for axis smoothing; the overload
    // takes it explicitly (tests).
    static void SetBackend(std::unique_ptr<InputBackend> backend);
    static InputBackend* backend();
    static void Update();
    static void Update(float unscaledDeltaTime);
    // Forgets all device state and the backend (the named-axes table stays loaded).
    static void Reset();

    // Named buttons and axes. A bad file is logged and the table loaded before stays.
    static bool LoadAxes(const std::string& path);
    static bool LoadAxesFromText(std::string_view text, std::string_view source);

    // Keys by number (KeyCode, or 350 + 20 (pad - 1) + button); numbers outside the key
    // range read as not pressed. The string forms take key names ("Space",
    // "joystick 1 button 3").
    static bool GetKey(int key);
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    static bool GetKey(KeyCode key) { return GetKey(ToInt(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(ToInt(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUp(ToInt(key)); }
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // Some key, mouse button or pad button is held / went down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // Named buttons from the table; "joystick N button B" and "joystick button B" work
    // without an entry. Unknown names read as not pressed and log an error once per name.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Named axes: raw is -1, 0 or 1 for keys and the pad value beyond the dead zone;
    // smoothed moves key input at the axis's sensitivity and gravity. Unknown names read 0
    // and log an error once per name.
    static float GetAxisRaw(std::string_view name);
    static float GetAxis(std::string_view name);
    // "joystick {padIndex + 1} button {button}".
    static std::string GetJoyButtonName(int padIndex, int button);

    // Pads by slot. A slot whose pad left keeps its place with an empty name, so the
    // indexes of the other pads never shift; a returning pad takes the first empty slot.
    static const std::vector<std::string>& GetJoystickNames();
    static PadKind GetJoystickKind(int padIndex);  // None for an empty or unknown slot
    // Raw value of one pad axis (0 for an empty slot or an axis out of range).
    static float GetJoystickAxis(int padIndex, int axis);

    // Pointer, pixels from the bottom left, y up. Without a mouse it keeps its last place.
    static Vector3 mousePosition();
    static Vector2 mouseDelta();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Touches of this frame in the order the fingers came down. A finger that lifted is
    // reported once more, with phase Ended at its last place; a canceled one likewise with
    // phase Canceled.
    static int touchCount();
    static const Touch& GetTouch(int index);
};

}  // namespace engine
