// The window draws the model: a small scene for 30 frames, then a screenshot that must
// show something. The windowed case needs a display (CI runs it under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/debug_gui.h"
#include "engine/ui/game_window.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::test {
namespace {

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// Distinct colours in one of our own screenshots (stored deflate blocks only).
size_t DistinctColours(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> z;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t len = Be32(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        if (type == "IHDR") width = Be32(png, at + 8), height = Be32(png, at + 12);
        if (type == "IDAT") z.insert(z.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
        at += 12 + len;
    }
    std::vector<uint8_t> raw;
    for (size_t at = 2; at + 5 <= z.size();) {
        size_t len = z[at + 1] | (z[at + 2] << 8);
        bool last = z[at] & 1;
        raw.insert(raw.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
        at += 5 + len;
        if (last) break;
    }
    std::set<uint32_t> colours;
    size_t row = size_t(width) * 4 + 1;
    for (size_t y = 0; y < height && (y + 1) * row <= raw.size(); ++y)
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = &raw[y * row + 1 + x * 4];
            colours.insert((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    return colours.size();
}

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
            go->transform()->SetPosition({-3.f + 3.f * i, 0, 0});
            auto* r = go->AddComponent<SpriteRenderer>();
            r->SetSprite(Sprite::Create("box", Rect(0, 0, 100, 100)));
            r->SetColor(Color{1, 0.3f * i, 0.2f, 1});
        }
        DebugLines::AddSource(DebugLineKind::Bones, "test.bones", [](std::vector<LineSegment>& out) {
            out.push_back({{-4, -2, 0}, {4, 2, 0}, Color::yellow()});
        });
        Canvas* canvas = MakeCanvas("Hud");
        MakeImage("Bar", canvas->transform(), {0, -60}, {200, 20})->color = Color::green();
        MakeRect("Title", canvas->transform(), {0, 60}, {300, 40})->AddComponent<Text>()->SetText("Tavlin");
        DebugGui::Add([] { DebugGui::Label({4, 4, 120, 20}, "debug"); });
        path_ = (std::filesystem::temp_directory_path() / ("tavlin_window_" + std::to_string(::getpid()) + ".png")).string();
    }
    void TearDown() override {
        DebugLines::RemoveSource("test.bones");
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        UiTest::TearDown();
    }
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
    ASSERT_TRUE(window.Screenshot(path_));
    uint32_t w = 0, h = 0;
    EXPECT_GE(DistinctColours(path_, w, h), 5u);  // background, three boxes, bar, text, lines
    EXPECT_EQ(w, 320u);
    EXPECT_EQ(h, 240u);
    // The camera's background fills what nothing covers (the top-right corner).
    Color32 corner = window.frame().At(318, 100);
    EXPECT_EQ(corner, Color32(Color{0.1f, 0.2f, 0.4f, 1}));
}

TEST_F(GameWindowTest, WindowUnderADisplay) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY (CI runs this under xvfb-run)";
    GameWindow window;
    if (!window.Open(320, 240, "tavlin test")) GTEST_SKIP() << "the display did not take a window";
    EXPECT_TRUE(window.isWindowed());
    Run(window);
    ASSERT_TRUE(window.Screenshot(path_));
    uint32_t w = 0, h = 0;
    EXPECT_GE(DistinctColours(path_, w, h), 5u);
    EXPECT_EQ(w, 320u);
    EXPECT_EQ(h, 240u);
    window.Close();
}

}  // namespace
}  // namespace engine::test
