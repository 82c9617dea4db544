#pragma once
// The game's window: an SDL2 window showing the frames the painter makes, or, without a
// display, an off-screen picture of the same frames (for screenshots of headless runs).
//
// Only the window's own events are taken from SDL's queue here (quit, resize, focus); the
// device events stay queued for the SDL input backend, which reads them in the input phase.
#include <memory>
#include <string>

#include "engine/render/framebuffer.h"
#include "engine/ui/frame_painter.h"

namespace engine {

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // A real window; false (and nothing opened, one info line saying why) when there is no
    // display, or only a driver that shows nothing (offscreen, dummy).
    bool Open(int width, int height, const std::string& title);
    // A picture of this size in memory only.
    void OpenOffscreen(int width, int height);
    void Close();
    bool isOpen() const { return open_; }
    bool isWindowed() const;

    // The window's events: quit asks the engine to quit, a resize sets the display size,
    // focus changes reach the game. False once the window was asked to close.
    bool PumpEvents();
    // Paints the current state of the model.
    void Render();
    // Shows the last painted frame (windowed only).
    void Present();
    // Writes the last frame as PNG (what the window shows, when there is one).
    bool Screenshot(const std::string& path);
    const Framebuffer& frame() const { return frame_; }

private:
    bool NoDisplay(const std::string& why);
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    Framebuffer frame_;
    FramePainter painter_;
    bool open_ = false;
    bool closeRequested_ = false;
};

}  // namespace engine
