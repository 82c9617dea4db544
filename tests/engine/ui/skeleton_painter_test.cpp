// Skeleton figures in the painted frame: slots in order in their bones' transforms, flips,
// skins, slot colour times the skeleton's and the renderer's, the stand-in sprite hidden, and
// the renderer's box following the posed regions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_files.h"
#include "engine/ui/frame_painter.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

// A body (2 x 4 units, blue, slot "body") with an arm on top (slot "arm", red, 3 x 1 on a
// bone that "Reach" turns a quarter); skin "RED" makes the body red.
constexpr const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 0, "y": 2}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffff80"}],
  "skins": {"default": {"body": {"body": {"x": 0, "y": 2, "width": 2, "height": 4, "color": "0000ff"}},
                        "arm": {"arm": {"x": 1.5, "y": 0, "width": 3, "height": 1, "color": "ff0000"}}},
            "RED": {"body": {"body": {"x": 0, "y": 2, "width": 2, "height": 4, "color": "ff0000"}}}},
  "animations": {"Reach": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}}}}
})";

class SkeletonPainterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("tavlin_figure_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "skeletons");
        std::ofstream(dir_ / "skeletons" / "figure.json") << kFigure;
        oldData_ = Application::dataPath();
        Application::SetDataPath(dir_.string());
        // 160 x 90 pixels over 16 x 9 units: 10 pixels a unit, the world origin at (80, 45).
        Application::SetScreenSize(160, 90);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        Camera* c = cam->AddComponent<Camera>();
        c->orthographicSize = 4.5f;
        c->backgroundColor = Color::black();
    }
    void TearDown() override {
        Application::SetDataPath(oldData_);
        Application::SetScreenSize(1920, 1080);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        EngineTest::TearDown();
    }
    SkeletonAnimation* Figure(Vector3 at, int order = 0) {
        GameObject* go = GameObject::Create("Figure");
        go->transform()->SetPosition(at);
        auto* sprite = go->AddComponent<SpriteRenderer>();  // the stand-in
        sprite->SetSprite(Sprite::Create("standin", Rect(0, 0, 300, 300)));
        sprite->SetColor(Color::green());
        renderer_ = go->AddComponent<MeshRenderer>();
        renderer_->SetSortingOrder(order);
        return AddSkeleton(go, "skeletons/figure", "");
    }
    // A skeleton component created with its fields set, as a scene file gives them.
    static SkeletonAnimation* AddSkeleton(GameObject* go, const char* asset, const char* skin) {
        go->SetActive(false);
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->skeletonDataAsset = asset;
        s->initialSkinName = skin;
        go->SetActive(true);
        return s;
    }
    // The painted pixel at world (x, y).
    Color32 At(float x, float y) {
        Step();
        painter_.Paint(fb_);
        return fb_.At(static_cast<int>(80 + x * 10), static_cast<int>(45 - y * 10));
    }
    std::filesystem::path dir_;
    std::string oldData_;
    MeshRenderer* renderer_ = nullptr;
    FramePainter painter_;
    Framebuffer fb_;
};

// The arm at half alpha over what lies below it.
Color32 HalfRedOver(Color below) { return Color32(Color{1, 0, 0, 1} * 0.502f + below * 0.498f); }

TEST_F(SkeletonPainterTest, SlotsDrawInOrderInTheirBonesAndFlipWithTheSkeleton) {
    SkeletonAnimation* s = Figure({0, -3, 0});
    EXPECT_EQ(At(0, -2), Color32(Color::blue()));  // the body; the green stand-in is not painted
    EXPECT_EQ(At(0.5f, -1), HalfRedOver(Color::blue()));  // the arm over the body
    EXPECT_EQ(At(2.5f, -1), HalfRedOver(Color::black()));
    EXPECT_EQ(At(-2.5f, -1), Color32(Color::black()));
    s->skeleton()->ScaleX = -1;  // facing left: the arm points the other way
    s->skeleton()->UpdateWorldTransform();
    EXPECT_EQ(At(-2.5f, -1), HalfRedOver(Color::black()));
    EXPECT_EQ(At(2.5f, -1), Color32(Color::black()));
    s->state()->SetAnimation(0, "Reach", false);  // the arm turned up
    s->RefreshPose();
    EXPECT_EQ(At(0, 1.5f), HalfRedOver(Color::black()));
    EXPECT_EQ(At(-2.5f, -1), Color32(Color::black()));
}

TEST_F(SkeletonPainterTest, SkinsSwitchWhatDraws) {
    SkeletonAnimation* s = Figure({0, -3, 0});
    EXPECT_EQ(At(0, -2), Color32(Color::blue()));
    ASSERT_TRUE(s->skeleton()->SetSkin("RED"));
    EXPECT_EQ(At(0, -2), Color32(Color::red()));
    EXPECT_EQ(At(2.5f, -1), HalfRedOver(Color::black()));  // the arm from the default skin
    s->skeleton()->SetAttachment("body", "");
    EXPECT_EQ(At(0, -2), Color32(Color::black()));
}

TEST_F(SkeletonPainterTest, SlotColourTimesSkeletonAndRendererColour) {
    SkeletonAnimation* s = Figure({0, -3, 0});
    s->skeleton()->a = 0.5f;  // a shade over the whole skeleton
    MaterialPropertyBlock block;
    block.SetColor(Shader::PropertyToID("_Color"), Color{1, 1, 1, 0.5f});
    renderer_->SetPropertyBlock(block);
    EXPECT_EQ(At(0, -2), Color32(Color{0, 0, 0.25f, 1}));
    // The arm's own half alpha multiplies in too.
    EXPECT_EQ(At(2.5f, -1), Color32(Color{0.502f * 0.25f, 0, 0, 1}));
}

TEST_F(SkeletonPainterTest, AFadedSpriteInFrontShowsTheFigureThrough) {
    Figure({0, -3, 0}, 5);
    GameObject* porch = GameObject::Create("Porch");
    porch->transform()->SetPosition({0, -2, 0});
    auto* sprite = porch->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create("porch", Rect(0, 0, 100, 100)));
    sprite->SetColor(Color{0.55f, 0.35f, 0.2f, 0.35f});
    sprite->SetSortingOrder(30);
    // Untextured sprites are painted at 0.85 of their alpha.
    float a = 0.35f * 0.85f;
    EXPECT_EQ(At(0, -2), Color32(Color{0.55f * a, 0.35f * a, 0.2f * a + (1 - a), 1}));
}

TEST_F(SkeletonPainterTest, SwitchedOffOrOutOfViewDrawsNothingAndTheBoxFollowsThePose) {
    SkeletonAnimation* s = Figure({0, -3, 0});
    renderer_->SetEnabled(false);
    EXPECT_EQ(At(0, -2), Color32(Color::black()));  // nor the stand-in
    renderer_->SetEnabled(true);
    // Standing just left of the view, only the arm reaches in: the box holds it.
    s->transform()->SetPosition({-10, -3, 0});
    Bounds b = renderer_->bounds();
    EXPECT_NEAR(b.max().x, -7, 1e-4f);
    EXPECT_NEAR(b.min().x, -11, 1e-4f);
    EXPECT_EQ(At(-7.5f, -1), HalfRedOver(Color::black()));
    s->state()->SetAnimation(0, "Reach", false);  // the arm turned up leaves the view
    s->RefreshPose();
    EXPECT_NEAR(renderer_->bounds().max().x, -9, 1e-4f);
    EXPECT_NEAR(renderer_->bounds().max().y, 2, 1e-4f);
    EXPECT_EQ(At(-7.5f, -1), Color32(Color::black()));
}

// The built-in figures: each skeleton draws, and a clip that should move it shows it moved.
struct BuiltInCase {
    const char* asset;
    const char* skin;
    const char* restClip;
    const char* movedClip;
    float movedTime;
};
void PrintTo(const BuiltInCase& c, std::ostream* os) { *os << c.asset << " " << c.movedClip; }

class BuiltInFigureTest : public SkeletonPainterTest, public ::testing::WithParamInterface<BuiltInCase> {
protected:
    // The frame with one figure of `asset` at `clip`, `time` seconds in.
    std::vector<std::uint8_t> Shot(const BuiltInCase& c, const char* clip, float time) {
        Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        Camera::main()->orthographicSize = 2.25f;  // 20 pixels a unit
        GameObject* go = GameObject::Create("Figure");
        go->transform()->SetPosition({0, -2, 0});
        go->AddComponent<MeshRenderer>();
        SkeletonAnimation* s = AddSkeleton(go, c.asset, c.skin);
        EXPECT_TRUE(s->valid()) << c.asset;
        if (!s->valid()) return {};
        s->state()->SetAnimation(0, clip, false)->trackTime = time;
        s->RefreshPose();
        s->manualUpdate = true;
        Step();
        painter_.Paint(fb_);
        DestroyNow(go);
        return fb_.pixels();
    }
    static int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }
};

TEST_P(BuiltInFigureTest, DrawsAndMovesWithItsClips) {
    const BuiltInCase& c = GetParam();
    LogCapture capture;
    auto rest = Shot(c, c.restClip, 0);
    auto moved = Shot(c, c.movedClip, c.movedTime);
    ASSERT_FALSE(rest.empty());
    std::vector<std::uint8_t> blank(rest.size(), 0);
    for (size_t i = 3; i < blank.size(); i += 4) blank[i] = 255;
    EXPECT_GT(Differing(rest, blank), 60) << "nothing drawn";
    EXPECT_GT(Differing(rest, moved), 12) << c.movedClip << " looks like " << c.restClip;
    EXPECT_EQ(capture.Count(LogType::Error) + capture.Count(LogType::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Skeletons, BuiltInFigureTest,
    ::testing::Values(BuiltInCase{"skeletons/child", "girl", "Idle", "Topple", 0.6f},
                      BuiltInCase{"skeletons/child", "boy", "B_MARSZ_01", "B_MARSZ_01", 0.25f},
                      BuiltInCase{"skeletons/child", "girl", "G_IDLE_STAND_01", "G_DRABINA_GORA_01", 0.3f},
                      BuiltInCase{"skeletons/child", "boy", "B_IDLE_STAND_01", "B_SKRZYNIA_PCHANIE_01", 0.5f},
                      BuiltInCase{"skeletons/guard", "", "IDLE_STAND_01", "MARSZ_PATROL_01", 0},
                      BuiltInCase{"skeletons/soldier", "", "IDLE_STAND_01", "SPANIE_01", 0},
                      BuiltInCase{"skeletons/drone", "", "DRON_PATROL", "DRON_ATTACK_HIT", 0.33f},
                      BuiltInCase{"skeletons/dog", "", "PIES_STOI", "PIES_IDZIE", 0.2f},
                      BuiltInCase{"skeletons/barrier", "", "KAMERA_SEN", "SZLABAN_GORA", 0.6f},
                      BuiltInCase{"skeletons/boss", "", "head_idle_look", "head_idle_wide_mouth", 0.5f},
                      BuiltInCase{"skeletons/skull", "", "skull_idle", "skull_attack", 0.3f}));

TEST_F(BuiltInFigureTest, TheGirlAndTheBoyLookApart) {
    auto girl = Shot({"skeletons/child", "girl", "Idle", "Idle", 0}, "Idle", 0);
    auto boy = Shot({"skeletons/child", "boy", "Idle", "Idle", 0}, "Idle", 0);
    auto has = [](const std::vector<std::uint8_t>& px, Color c) {
        Color32 want(c);
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            if (px[i] == want.r && px[i + 1] == want.g && px[i + 2] == want.b) return true;
        return false;
    };
    const Color girlShirt{0.85f, 0.3f, 0.35f, 1}, boyShirt{0.25f, 0.4f, 0.8f, 1};
    EXPECT_TRUE(has(girl, girlShirt));
    EXPECT_FALSE(has(girl, boyShirt));
    EXPECT_TRUE(has(boy, boyShirt));
    EXPECT_FALSE(has(boy, girlShirt));
    // The boy is the smaller: fewer pixels drawn.
    auto lit = [](const std::vector<std::uint8_t>& px) {
        int n = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) n += px[i] || px[i + 1] || px[i + 2];
        return n;
    };
    EXPECT_LT(lit(boy) * 10, lit(girl) * 9);
}

}  // namespace
}  // namespace engine::test
