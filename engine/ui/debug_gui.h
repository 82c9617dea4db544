#pragma once
// The immediate-mode debug GUI: functions registered here run once per frame, after the
// late calls, and call Label, Button, ... with pixel rects counted from the top left.
// Every call is recorded for the window to draw (and for tests to read). Headless, buttons
// return false; in a window a button returns true in the pass after the left mouse button
// was released inside it, and text fields keep their text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class DebugGui {
public:
    // OnGUI functions, called in the order added.
    static int Add(std::function<void()> onGui);
    static void Remove(int token);
    static int functionCount();

    static void Label(Rect r, std::string_view text);
    static void Box(Rect r, std::string_view text = {});
    static bool Button(Rect r, std::string_view text);
    static std::string TextField(Rect r, std::string_view text, int maxLength = -1);
    // Children are placed relative to the group's corner and clipped to it.
    static void BeginGroup(Rect r);
    static void EndGroup();
    static void BeginArea(Rect r);
    static void EndArea();
    // Children are placed relative to `view` scrolled by `scroll` and clipped to `position`;
    // returns the scroll position.
    static Vector2 BeginScrollView(Rect position, Vector2 scroll, Rect view);
    static void EndScrollView();
    // Colour of the following calls (white by default, reset each pass).
    static void SetColor(Color c);
    static Color color();

    enum class Kind { Label, Box, Button, TextField, Group, Area, ScrollView };
    struct Call {
        Kind kind;
        Rect rect;        // screen pixels from the top left, groups applied
        Rect clip;        // what of it may be drawn
        std::string text;
        Color color;
    };
    // The calls of the last pass.
    static const std::vector<Call>& calls();

    // Runs every function once (the engine does this in the visibility phase).
    static void RunPass();
    // In a window, buttons answer to the mouse.
    static void SetInteractive(bool interactive);
    static bool interactive();

    static void Install();
};

}  // namespace engine
