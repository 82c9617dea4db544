/*
 * Answers questions about the screen by combining the size and full-screen state held by
 * Application with a mode list and refresh rate held here. A mode request takes one of two paths:
 * an installed handler receives it whole, or Application is updated directly. On the handler path
 * nothing is stored here; SetCurrentSize is the way to record the size and rate that resulted.
 */
#include "engine/render/display.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {
struct DisplayState {
    std::vector<Resolution> modes{{1920, 1080, 60}};
    int refreshRate = 60;
    Display::ModeHandler handler;
};
DisplayState& S() {
    static DisplayState s;
    return s;
}
}  // namespace

int Display::width() { return Application::screenWidth(); }
int Display::height() { return Application::screenHeight(); }
const std::vector<Resolution>& Display::resolutions() { return S().modes; }
Resolution Display::currentResolution() { return {width(), height(), S().refreshRate}; }
bool Display::fullScreen() { return Application::fullScreen(); }

bool Display::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    if (width < 1 || height < 1) {
        Log::Error("Display: refused resolution " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    auto& s = S();
    // True here means that the request was handed over, not that the mode is already in use.
    if (s.handler) {
        s.handler(width, height, fullScreen, refreshRate);
        return true;
    }
    Application::SetScreenSize(width, height);
    Application::SetFullScreen(fullScreen);
    // A rate of 0, the default argument, keeps the present one.
    if (refreshRate > 0) s.refreshRate = refreshRate;
    return true;
}

void Display::SetFullScreen(bool fullScreen) { SetResolution(width(), height(), fullScreen, S().refreshRate); }

void Display::SetModeHandler(ModeHandler handler) { S().handler = std::move(handler); }

void Display::SetAvailableResolutions(std::vector<Resolution> modes) {
    // Keeps the list from ever being empty, so callers may read its first entry.
    if (modes.empty()) modes.push_back({1920, 1080, 60});
    S().modes = std::move(modes);
}

void Display::SetCurrentSize(int width, int height, int refreshRate) {
    if (width < 1 || height < 1) return;
    Application::SetScreenSize(width, height);
    if (refreshRate > 0) S().refreshRate = refreshRate;
}

void Display::Reset() {
    auto& s = S();
    s.modes = {{1920, 1080, 60}};
    s.refreshRate = 60;
    s.handler = nullptr;
}

}  // namespace engine
