#pragma once
// Named buttons and axes ("Cancel", "Horizontal", "Axis_3", "Mouse X"), read from
// data/input.json. The format is described in engine/input/README.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ButtonBinding {
    std::string name;
    std::vector<int> keys;          // key numbers; the button is held while any of them is
};

enum class MouseAxis { None, X, Y, Wheel };

struct AxisBinding {
    std::string name;
    std::vector<int> negativeKeys;  // keys that push the axis to -1
    std::vector<int> positiveKeys;  // keys that push the axis to +1
    int pad = 0;                    // 0: whichever pad moves most, 1..8: that pad only
    int padAxis = -1;               // pad axis number 0..13, -1: no pad axis
    MouseAxis mouse = MouseAxis::None;
    float deadZone = 0.19f;         // pad values of smaller magnitude read as 0
    float sensitivity = 3;          // keys: units per second towards the pressed direction
    float gravity = 3;              // keys: units per second back to 0 once released
    bool snap = true;               // keys: jump to 0 when the opposite direction is pressed
    float scale = 0.1f;             // mouse: axis units per pixel (or wheel step)
    bool invert = false;            // flips the sign of every source
};

struct InputAxisTable {
    std::vector<ButtonBinding> buttons;  // sorted by name
    std::vector<AxisBinding> axes;       // sorted by name

    const ButtonBinding* FindButton(std::string_view name) const;
    const AxisBinding* FindAxis(std::string_view name) const;
    int AxisIndex(std::string_view name) const;  // -1 when absent
};

// Parses the table; a bad document or entry logs an error naming `source` and gives nullopt.
std::optional<InputAxisTable> ParseInputAxes(std::string_view text, std::string_view source);

}  // namespace engine
