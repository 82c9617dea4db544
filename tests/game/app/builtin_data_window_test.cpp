// The built-in data drawn in a window (or off screen without a display) is not a blank frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/io/prefs.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/game_window.h"
#include "game/registration.h"
#include "game/stage/stage_loader.h"
#include "tests/engine_fixture.h"
#include "tests/game/app/builtin_stage.h"

namespace tavlin {
namespace {

class BuiltinDataWindowTest : public test::BuiltinStageTest {};

TEST_F(BuiltinDataWindowTest, FirstStageDrawsItsScene) {
    LoadBuiltinStage();
    if (HasFatalFailure()) return;

    engine::GameWindow window;
    const char* display = std::getenv("DISPLAY");
    if (!(display && *display && window.Open(320, 180, "tavlin test"))) window.OpenOffscreen(320, 180);
    for (int i = 0; i < 30; ++i) {
        if (window.isWindowed()) window.PumpEvents();
        Step();
        window.Render();
        if (window.isWindowed()) window.Present();
    }
    const engine::Framebuffer& frame = window.frame();
    std::set<uint32_t> colours;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4) {
            engine::Color32 c = frame.At(x, y);
            colours.insert(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
        }
    // Sky, ground and the two children at least.
    EXPECT_GE(colours.size(), 4u);
    window.Close();
}

}  // namespace
}  // namespace tavlin
