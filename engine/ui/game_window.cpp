#include "engine/ui/game_window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/display.h"
#include "engine/render/png_files.h"
#include "engine/ui/debug_gui.h"

namespace engine {

struct GameWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
};

GameWindow::GameWindow() : sdl_(std::make_unique<Sdl>()) {}
GameWindow::~GameWindow() { Close(); }

bool GameWindow::isWindowed() const { return sdl_->window != nullptr; }

bool GameWindow::NoDisplay(const std::string& why) {
    Close();
    Log::Info("No display (" + why + "): running headless");
    return false;
}

bool GameWindow::Open(int width, int height, const std::string& title) {
    Close();
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return NoDisplay("DISPLAY is not set");
    // Leave the screen saver and input methods to the desktop: SDL would reach for D-Bus
    // for them, which this game does not need.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Without this, SDL opens a hidden OpenGL window to decide how to back the software
    // renderer's surface: that loads the GL driver, whose worker threads (llvmpipe starts one
    // per core) then live until exit, where the leak checker of sanitizer builds must stop
    // them all. The answer is "no" for any driver but two vendors' anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplay(SDL_GetError());
    // SDL may settle for a driver that shows nothing; that run is a headless one.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        return NoDisplay(std::string("video driver \"") + (driver ? driver : "none") + "\" shows nothing");
    sdl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!sdl_->window) return NoDisplay(SDL_GetError());
    // The frame is painted in memory; the window only shows it, so SDL's software renderer
    // is enough and keeps GPU drivers out of the picture.
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_->renderer) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, 0);
    if (!sdl_->renderer) return NoDisplay(std::string("no renderer: ") + SDL_GetError());
    // The display's modes, and mode changes from the game.
    std::vector<Resolution> modes;
    int index = SDL_GetWindowDisplayIndex(sdl_->window);
    for (int i = 0, n = SDL_GetNumDisplayModes(index); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(index, i, &m) == 0) modes.push_back({m.w, m.h, m.refresh_rate});
    }
    Display::SetAvailableResolutions(std::move(modes));
    SDL_Window* win = sdl_->window;
    Display::SetModeHandler([win](int w, int h, bool full, int) {
        SDL_SetWindowFullscreen(win, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!full) SDL_SetWindowSize(win, w, h);
        int dw = w, dh = h;
        SDL_GetWindowSize(win, &dw, &dh);
        Application::SetFullScreen(full);
        Display::SetCurrentSize(dw, dh, 0);
    });
    int w = width, h = height;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    SDL_DisplayMode current;
    int hz = SDL_GetCurrentDisplayMode(index, &current) == 0 ? current.refresh_rate : 60;
    Display::SetCurrentSize(w, h, hz);
    frame_.Resize(w, h);
    DebugGui::SetInteractive(true);
    Application::SetHeadless(false);
    open_ = true;
    closeRequested_ = false;
    return true;
}

void GameWindow::OpenOffscreen(int width, int height) {
    Close();
    Display::SetCurrentSize(width, height, 60);
    frame_.Resize(width, height);
    open_ = true;
}

void GameWindow::Close() {
    if (sdl_->texture) SDL_DestroyTexture(sdl_->texture);
    if (sdl_->renderer) SDL_DestroyRenderer(sdl_->renderer);
    if (sdl_->window) {
        SDL_DestroyWindow(sdl_->window);
        Display::SetModeHandler(nullptr);
        Display::SetAvailableResolutions({});
        DebugGui::SetInteractive(false);
    }
    // SDL's video stays up once started (for the next window and the input backend);
    // shutting it down mid-run leaves the X11 and D-Bus libraries' own memory behind.
    *sdl_ = Sdl{};
    open_ = false;
}

bool GameWindow::PumpEvents() {
    if (!sdl_->window) return open_;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) {
        if (Engine::RequestQuit()) closeRequested_ = true;
    }
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Display::SetCurrentSize(e.window.data1, e.window.data2, 0);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::SetFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Engine::SetFocus(false); break;
            case SDL_WINDOWEVENT_CLOSE:
                if (Engine::RequestQuit()) closeRequested_ = true;
                break;
            default: break;
        }
    }
    // Nobody is reading the device events (no SDL input backend): do not let them pile up.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 1000)
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return !closeRequested_;
}

void GameWindow::Render() {
    if (!open_) return;
    painter_.Paint(frame_);
}

void GameWindow::Present() {
    if (!sdl_->renderer) return;
    if (!sdl_->texture || sdl_->textureW != frame_.width() || sdl_->textureH != frame_.height()) {
        if (sdl_->texture) SDL_DestroyTexture(sdl_->texture);
        sdl_->texture = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          frame_.width(), frame_.height());
        sdl_->textureW = frame_.width();
        sdl_->textureH = frame_.height();
        if (!sdl_->texture) {
            Log::Warning(std::string("Cannot show the frame: ") + SDL_GetError());
            return;
        }
    }
    SDL_UpdateTexture(sdl_->texture, nullptr, frame_.pixels().data(), frame_.width() * 4);
    SDL_RenderClear(sdl_->renderer);
    SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
    SDL_RenderPresent(sdl_->renderer);
}

bool GameWindow::Screenshot(const std::string& path) {
    if (!open_) {
        Log::Error(path + ": no frame to write (no window)");
        return false;
    }
    if (sdl_->renderer && sdl_->texture) {
        // What the window shows: draw the frame again (the back buffer is undefined after
        // a present) and read it back.
        SDL_RenderClear(sdl_->renderer);
        SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        if (w > 0 && h > 0 &&
            SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0) {
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window has no transparency
            return WritePng(path, w, h, pixels);
        }
    }
    std::vector<std::uint8_t> pixels = frame_.pixels();
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePng(path, frame_.width(), frame_.height(), pixels);
}

}  // namespace engine
