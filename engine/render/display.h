#pragma once
// The display: its size, the modes it offers and the one in use. Headless there is one
// 1920 x 1080 mode at 60 Hz; a window backend installs the real list and a mode handler.
#include <functional>
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz
    bool operator==(const Resolution&) const = default;
};

class Display {
public:
    // Pixels of the screen (the window's drawable size when there is one).
    static int width();
    static int height();
    static const std::vector<Resolution>& resolutions();
    static Resolution currentResolution();
    static bool fullScreen();

    // Asks for a mode. Sizes below 1 are refused (logged, false). Headless the size is
    // taken as given; with a window the handler applies it.
    static bool SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    static void SetFullScreen(bool fullScreen);

    // For the window backend.
    using ModeHandler = std::function<void(int width, int height, bool fullScreen, int refreshRate)>;
    static void SetModeHandler(ModeHandler handler);
    static void SetAvailableResolutions(std::vector<Resolution> modes);
    // The size the window really has now (after a resize or a mode change).
    static void SetCurrentSize(int width, int height, int refreshRate);

    // Back to the headless mode list.
    static void Reset();
};

}  // namespace engine
