// The window draws the model: a small scene for 30 frames, then a screenshot that must
// show something. The windowed case needs a display (CI runs it under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/png_files.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/debug_gui.h"
#include "engine/ui/game_window.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::test {
namespace {

// Distinct colours in a screenshot file.
size_t DistinctColours(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = DecodePng(png, error);
    EXPECT_TRUE(image) << path << ": " << error;
    // The size outputs stay as the caller set them when decoding fails, which is why callers begin
    // them at 0.
    if (!image) return 0;
    width = static_cast<uint32_t>(image->width);
    height = static_cast<uint32_t>(image->height);
    std::set<uint32_t> colours;
    // Four bytes per pixel, and i + 3 keeps an incomplete last pixel from being read. Alpha is
    // left out of the key, so pixels that differ only in alpha count as one colour.
    for (size_t i = 0; i + 3 < image->pixels.size(); i += 4)
        colours.insert((uint32_t(image->pixels[i]) << 16) | (uint32_t(image->pixels[i + 1]) << 8) | image->pixels[i + 2]);
    return colours.size();
}

// Threads of this process now.
size_t WindowThreadCount() {
    std::error_code ec;
    auto tasks = std::filesystem::directory_iterator("/proc/self/task", ec);
    // The directory holds one entry per thread. Where it can't be read the count is 0 both before
    // and after, and the comparison still holds.
    return ec ? 0 : static_cast<size_t>(std::distance(tasks, std::filesystem::directory_iterator{}));
}

// Builds one scene with sprites, debug lines, canvas graphics and debug GUI, so that a single
// screenshot exercises each of these drawing paths. Both tests share it and differ only in how the
// window is opened.
class GameWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        Camera* c = cam->AddComponent<Camera>();
        c->backgroundColor = {0.1f, 0.2f, 0.4f, 1};
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Box");
            // Boxes stand at x -3, 0 and 3, so none covers another.
            go->transform()->SetPosition({-3.f + 3.f * i, 0, 0});
            auto* r = go->AddComponent<SpriteRenderer>();
            r->SetSprite(Sprite::Create("box", Rect(0, 0, 100, 100)));
            // Green runs 0, 0.3, 0.6, which gives each box a colour of its own for the distinct
            // colour count.
            r->SetColor(Color{1, 0.3f * i, 0.2f, 1});
        }
        // The name is the handle by which TearDown takes this source away again.
        DebugLines::AddSource(DebugLineKind::Bones, "test.bones", [](std::vector<LineSegment>& out) {
            out.push_back({{-4, -2, 0}, {4, 2, 0}, Color::yellow()});
        });
        Canvas* canvas = MakeCanvas("Hud");
        MakeImage("Bar", canvas->transform(), {0, -60}, {200, 20})->color = Color::green();
        MakeRect("Title", canvas->transform(), {0, 60}, {300, 40})->AddComponent<Text>()->SetText("Tavlin");
        DebugGui::Add([] { DebugGui::Label({4, 4, 120, 20}, "debug"); });
        // The process id keeps test processes running side by side from overwriting each other's
        // screenshot.
        path_ = (std::filesystem::temp_directory_path() / ("tavlin_window_" + std::to_string(::getpid()) + ".png")).string();
    }
    void TearDown() override {
        DebugLines::RemoveSource("test.bones");
        std::error_code ec;
        // The error_code form doesn't throw, so a test that was skipped before it wrote a file
        // still tears down normally.
        std::filesystem::remove(path_, ec);
        UiTest::TearDown();
    }
    // Each round takes in window events, advances the model by one fixed step, draws the result
    // and shows it. Rendering has to follow the frame, or the picture would lag the model by one
    // step.
    void Run(GameWindow& window) {
        for (int i = 0; i < 30; ++i) {
            window.PumpEvents();
            Engine::Frame(Engine::kHeadlessFrame);
            window.Render();
            window.Present();
        }
    }
    std::string path_;
};

TEST_F(GameWindowTest, OffscreenScreenshotShowsTheScene) {
    GameWindow window;
    window.OpenOffscreen(320, 240);
    EXPECT_FALSE(window.isWindowed());
    Run(window);
    // Asserted, since the checks below read the file this call writes.
    ASSERT_TRUE(window.Screenshot(path_));
    uint32_t w = 0, h = 0;
    EXPECT_GE(DistinctColours(path_, w, h), 5u);  // background, three boxes, bar, text, lines
    EXPECT_EQ(w, 320u);
    EXPECT_EQ(h, 240u);
    // The camera's background fills what nothing covers (the top-right corner).
    Color32 corner = window.frame().At(318, 100);
    // Compared as Color32 so that both sides are rounded to whole channel values, not matched as
    // floats.
    EXPECT_EQ(corner, Color32(Color{0.1f, 0.2f, 0.4f, 1}));
}

TEST_F(GameWindowTest, WindowUnderADisplay) {
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY are treated alike.
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY (CI runs this under xvfb-run)";
    // Counted before the window exists, so threads started by opening it or by the 30 frames show
    // up in the later count.
    size_t threads = WindowThreadCount();
    GameWindow window;
    if (!window.Open(320, 240, "tavlin test")) GTEST_SKIP() << "the display did not take a window";
    EXPECT_TRUE(window.isWindowed());
    Run(window);
    // No GL driver loaded behind the software renderer: its worker threads would live until
    // exit, where the sanitizers' leak check has to stop every one of them.
    EXPECT_LE(WindowThreadCount(), threads) << "opening the window started threads";
    ASSERT_TRUE(window.Screenshot(path_));
    uint32_t w = 0, h = 0;
    EXPECT_GE(DistinctColours(path_, w, h), 5u);
    EXPECT_EQ(w, 320u);
    EXPECT_EQ(h, 240u);
    window.Close();
}

}  // namespace
}  // namespace engine::test
