#pragma once
// One frame of raw device state, as a backend reports it: only what is held or where things
// are. Presses and releases are derived from two frames by the input layer, so every backend
// gets edges the same way. Fixed-size, so filling it each frame allocates nothing.
#include <array>
#include <bitset>
#include <string>

#include "engine/input/key_code.h"
#include "engine/input/pad_kind.h"
#include "engine/math/vector2.h"

namespace engine {

inline constexpr int kPadAxisCount = 14;   // pad axes 0..13 ("Axis_0".."Axis_13")
inline constexpr int kMaxTouches = 10;

struct PadFrame {
    bool connected = false;                      // false: the slot is empty (its pad left)
    std::string name;                            // the controller's name; assign only on change
    PadKind kind = PadKind::None;                // family, decides the button layout
    std::bitset<kPadButtonCount> buttons;        // held buttons, by the family's numbering
    std::array<float, kPadAxisCount> axes{};     // -1..1; sticks and d-pad with up positive
};

struct TouchPoint {
    int fingerId = 0;         // stable while the finger stays down
    Vector2 position;         // pixels from the bottom left, y up
    bool canceled = false;    // the system took the touch away (reported once, then dropped)
};

struct InputFrame {
    std::bitset<kFirstMouseKey> keys;            // keyboard keys held, by key number (< 323)
    std::bitset<kMouseButtonCount> mouseButtons; // 0 left, 1 right, 2 middle, ...
    bool hasPointer = false;                     // a mouse is there and inside the window
    Vector2 pointer;                             // pixels from the bottom left, y up
    Vector2 scroll;                              // wheel movement this frame
    std::array<PadFrame, kMaxPads> pads;         // by slot; a slot keeps its index when emptied
    int touchCount = 0;                          // fingers down (or canceled) in this frame
    std::array<TouchPoint, kMaxTouches> touches;

    // Nothing held, no pads, no touches; the pointer stays where it was.
    void Release() {
        keys.reset();
        mouseButtons.reset();
        scroll = {};
        for (auto& pad : pads) {
            pad.connected = false;
            pad.kind = PadKind::None;
            pad.buttons.reset();
            pad.axes.fill(0);
        }
        touchCount = 0;
    }
};

}  // namespace engine
