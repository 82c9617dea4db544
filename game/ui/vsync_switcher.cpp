/*
 * Polls the keyboard on every Update and turns digit keys, while left Control is down, into calls
 * on Application. Vertical sync and target frame rate are set separately, and each change is also
 * logged at error level.
 */
#include "game/ui/vsync_switcher.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/display.h"

namespace tavlin {

void VSyncSwitcher::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (!Input::GetKey(KeyCode::LeftControl)) return;
    // Counts on the codes after Alpha0 running upwards without gaps, so n is both key offset and
    // count: with Alpha3 pressed, n is 3 and the count becomes 3.
    for (int n = 0; n <= 4; ++n)
        if (Input::GetKeyDown(static_cast<int>(KeyCode::Alpha0) + n)) {
            engine::Application::SetVSyncCount(n);
            engine::Log::Error("vSyncCount " + std::to_string(n));
        }
    auto frameRate = [](int fps) {
        engine::Application::SetTargetFrameRate(fps);
        engine::Log::Error("targetFrameRate " + std::to_string(fps));
    };
    if (Input::GetKeyDown(KeyCode::Alpha5)) frameRate(-1);
    if (Input::GetKeyDown(KeyCode::Alpha6)) frameRate(60);
    if (Input::GetKeyDown(KeyCode::Alpha7)) frameRate(engine::Display::currentResolution().refreshRate);
}

}  // namespace tavlin
