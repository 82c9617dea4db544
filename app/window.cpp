/*
 * Paces the run loop by sleeping until one frame period after the previous call; both open methods
 * clear that stored time, so a new window never measures its first frame against an old one.
 */
#include "app/window.h"

#include <thread>

#include "engine/core/application.h"
#include "engine/render/display.h"

namespace tavlin::app {

bool Window::Open(int width, int height, const std::string& title) {
    last_ = {};
    return window_.Open(width, height, title);
}

void Window::OpenOffscreen(int width, int height) {
    last_ = {};
    window_.OpenOffscreen(width, height);
}

float Window::Pace() {
    using Clock = std::chrono::steady_clock;
    int fps = engine::Application::targetFrameRate();
    if (fps <= 0) fps = engine::Display::currentResolution().refreshRate;
    if (fps <= 0) fps = 60;
    auto now = Clock::now();
    if (last_ == Clock::time_point{}) {
        last_ = now;
        return 1.f / fps;
    }
    auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (now < due) {
        std::this_thread::sleep_until(due);
        now = Clock::now();
    }
    // Measured after any sleep, so a slow frame returns its real length: 50 ms at 60 fps gives
    // 0.05.
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt;
}

}  // namespace tavlin::app
