#pragma once
// The tavlin program's window: shows the game's frames when a display is there, or keeps
// them off screen for --screenshot in headless runs. The run loop calls, per frame,
// PumpEvents (windowed), then Engine::Frame, then Render and Present; Screenshot after the
// last frame.
#include <chrono>
#include <string>

#include "engine/ui/game_window.h"

namespace tavlin::app {

class Window {
public:
    // False when there is no display (nothing is opened then).
    bool Open(int width, int height, const std::string& title);
    // A frame in memory only, for screenshots without a display.
    void OpenOffscreen(int width, int height);
    void Close() { window_.Close(); }
    bool isOpen() const { return window_.isOpen(); }
    bool isWindowed() const { return window_.isWindowed(); }

    // Quit, resize and focus events; false once the window was asked to close (and the
    // game agreed to quit).
    bool PumpEvents() { return window_.PumpEvents(); }
    // Paints the model's current state.
    void Render() { window_.Render(); }
    void Present() { window_.Present(); }
    // The last frame as PNG; false (logged) when it cannot be written.
    bool Screenshot(const std::string& path) { return window_.Screenshot(path); }

    // Waits for the next frame at the game's target frame rate (the display's rate when the
    // game sets none) and returns the real seconds since the previous call.
    float Pace();

private:
    engine::GameWindow window_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace tavlin::app
