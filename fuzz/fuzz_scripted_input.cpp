// Scripted input files come from the command line (--input FILE): any bytes must parse into
// frames, or into logged errors, without crashing, and replay through the input layer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto script = engine::InputScript::Parse(text, "fuzz.input");

    // Replay a bounded number of frames: repeats can make a script very long.
    const int64_t frames = script.frameCount() < 256 ? script.frameCount() + 1 : 256;
    engine::Input::Reset();
    engine::Input::SetBackend(std::make_unique<engine::ScriptedInputBackend>(std::move(script)));
    for (int64_t i = 0; i < frames; ++i) {
        engine::Input::Update(1.0f / 60);
        for (int t = 0; t < engine::Input::touchCount(); ++t) (void)engine::Input::GetTouch(t);
        (void)engine::Input::GetJoystickNames();
        (void)engine::Input::anyKeyDown();
    }
    engine::Input::Reset();
    return 0;
}
