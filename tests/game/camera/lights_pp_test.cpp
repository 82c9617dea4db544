// The light pass: the light texture kept at a 16:9 size that fits the screen, the light camera
// on the viewing camera's size, and the zone that fades the background colour out.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/camera/scenery/lights_pp.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

namespace {

// The light camera and the texture go into the pass before the view object is switched on, so the
// pass becomes active with both references set. The texture starts at 16 by 9, a size that no
// screen case expects, so a resize that did not happen shows up.
class LightsTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
        engine::GameObject* view = engine::GameObject::Create("View");
        view->SetActive(false);
        viewCamera = view->AddComponent<engine::Camera>();
        viewCamera->orthographicSize = 6;
        pass = view->AddComponent<LightsPP>();
        lightCamera = engine::GameObject::Create("Lights")->AddComponent<engine::Camera>();
        pass->cam = lightCamera;
        pass->rt = engine::RenderTexture::Make(16, 9);
        view->SetActive(true);
    }
    engine::Camera* viewCamera = nullptr;
    engine::Camera* lightCamera = nullptr;
    LightsPP* pass = nullptr;
};

// The first pair is the screen size, the second the texture size expected for it.
struct LightScreenCase {
    int w, h;
    int width, height;
};

class LightTexture : public LightsTest, public ::testing::WithParamInterface<LightScreenCase> {};

TEST_P(LightTexture, Fits16By9IntoTheScreen) {
    const LightScreenCase& c = GetParam();
    engine::Application::SetScreenSize(c.w, c.h);
    Step(1);
    EXPECT_EQ(pass->rt->width(), c.width);
    EXPECT_EQ(pass->rt->height(), c.height);
    EXPECT_TRUE(pass->rt->IsCreated());
    EXPECT_FLOAT_EQ(lightCamera->orthographicSize, 6);
}

INSTANTIATE_TEST_SUITE_P(Screens, LightTexture,
                         ::testing::Values(LightScreenCase{1920, 1080, 1920, 1080}, LightScreenCase{2340, 1080, 1920, 1080},
                                           LightScreenCase{1024, 768, 1024, 576}, LightScreenCase{1080, 1920, 1080, 607}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST_F(LightsTest, AScreenWithoutPixelsOrNoTextureSkipsTheResize) {
    // Only the resize is skipped at height 0: the texture keeps its 16 by 9 from SetUp, while the
    // light camera still takes the size 6.
    engine::Application::SetScreenSize(1920, 0);
    Step(1);
    EXPECT_EQ(pass->rt->width(), 16);
    EXPECT_FLOAT_EQ(lightCamera->orthographicSize, 6);
    engine::Application::SetScreenSize(1920, 1080);
    pass->rt = nullptr;
    Step(1);
    EXPECT_EQ(pass->material->GetTexture("_LightsTex"), nullptr);
}

TEST_F(LightsTest, ThePassCarriesTheLightTextureAndTheBackgroundColour) {
    pass->backgroundColor = {0.1f, 0.2f, 0.3f, 0.4f};
    Step(1);
    ASSERT_TRUE(pass->material);
    EXPECT_EQ(pass->material->shader()->name(), "Hidden/LightPass");
    EXPECT_EQ(pass->material->GetTexture("_LightsTex"), pass->rt);
    EXPECT_FLOAT_EQ(pass->material->GetColor("_BackColor").a, 0.4f);
    EXPECT_TRUE(pass->applies());
}

// A zone 10 wide centred at x 5: the opacity falls from 1 to 0 across it and is kept outside.
TEST_F(LightsTest, TheOutZoneFadesTheBackgroundAsTheViewCrossesIt) {
    // The trailing underscore matters: a local type called Step would hide the fixture's Step()
    // used in the loop.
    struct Step_ {
        float viewX;
        float alpha;
    };
    engine::GameObject* zone = engine::GameObject::Create("LightsOut");
    zone->transform()->SetPosition({5, 0, 0});
    // The box spans x 0 to 10, so the opacity inside is 1 - x / 10: 0.75 at 2.5 and 0.25 at 7.5.
    zone->AddComponent<engine::BoxCollider2D>()->SetSize({10, 2});
    zone->AddComponent<LightsPPOut>()->lightPP = pass;
    engine::LogCapture log;
    // The order of the steps counts, because each starts from the colour the last one left. At 12
    // the view is past the edge at 10 and keeps the 0.25 from 7.5 instead of dropping to 0.
    for (const Step_& s : {Step_{-3, 1}, Step_{0.f, 1}, Step_{2.5f, 0.75f}, Step_{7.5f, 0.25f}, Step_{12, 0.25f}}) {
        pass->transform()->SetPosition({s.viewX, 0, -10});
        Step(1);
        EXPECT_NEAR(pass->backgroundColor.a, s.alpha, 1e-5f) << s.viewX;
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "0.75"));
}

}  // namespace

}  // namespace tavlin::test
