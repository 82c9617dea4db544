/*
 * Checks small menu components one at a time on objects built in the test: scaling by screen
 * ratio, the spread of a pair of characters, a timed fade and selection by pointer. A test sets
 * the screen or the pointer, advances time with Step and then reads the components' public fields.
 * Components that act on activation are added to inactive objects, so their references and flags
 * are in place before they run. Sounds are judged by the sound engine's log lines, and the screen
 * size is shared state that is reset after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/render/display.h"
#include "engine/sound/sound_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "game/audio/music_emiter.h"
#include "game/registration.h"
#include "game/ui/button_hover_extension.h"
#include "game/ui/menu_fade_image.h"
#include "game/ui/screen_ratio_helpers.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using engine::Display;
using engine::GameObject;
using Mode = engine::AspectRatioFitter::AspectMode;

class MenuHelpersTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
    }
    // Matches the text anywhere in a line, so a shortened event name would also count its longer
    // relatives: Play_menu_button_click would count both the back and the confirm sound.
    static int Posts(const std::string& event) {
        int n = 0;
        for (const std::string& l : engine::SoundEngine::LogLines()) n += l.find(event) != std::string::npos;
        return n;
    }
    void TearDown() override {
        // The display is static state, so a size set in one test would otherwise carry over into
        // the next.
        Display::Reset();
        EngineTest::TearDown();
    }
};

struct RatioCase {
    int width, height;
    float match;       // the canvas scaler's
    Mode fitter;       // without isReverse
    float imageScale;  // the main-menu image's
};

class RatioHelpers : public MenuHelpersTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(RatioHelpers, FollowTheScreenRatio) {
    const RatioCase& c = GetParam();
    Display::SetCurrentSize(c.width, c.height, 60);
    engine::LogCapture log;
    GameObject* o = GameObject::Create("Menu");
    // Kept inactive while it is filled, so the updaters find the scaler and the fitter already
    // there when activation starts them.
    o->SetActive(false);
    auto* scaler = o->AddComponent<engine::CanvasScaler>();
    auto* fitter = o->AddComponent<engine::AspectRatioFitter>();
    o->AddComponent<CanvasScalerUpdater>();
    o->AddComponent<AspectRatioFitterUpdater>();
    o->AddComponent<MainMenuImageScaler>();
    GameObject* reversed = GameObject::Create("Reversed");
    reversed->SetActive(false);
    auto* reversedFitter = reversed->AddComponent<engine::AspectRatioFitter>();
    // The flag is set while the object is inactive. Set after activation, it would come too late
    // for the mode chosen then.
    reversed->AddComponent<AspectRatioFitterUpdater>()->isReverse = true;
    o->SetActive(true);
    reversed->SetActive(true);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
    EXPECT_EQ(fitter->aspectMode, c.fitter);
    EXPECT_EQ(reversedFitter->aspectMode, c.fitter == Mode::HeightControlsWidth ? Mode::WidthControlsHeight
                                                                                  : Mode::HeightControlsWidth);
    // The scale is the screen ratio divided by 16:9 and capped at 1. For 1024x768 that is 1.3333 /
    // 1.7778 = 0.75.
    EXPECT_NEAR(o->transform()->localScale().x, c.imageScale, 1e-4);
    // The error line and an unchanged scale go together, so it must be absent whenever the image
    // was scaled.
    EXPECT_EQ(log.Contains(engine::LogType::Error, "Not changing scale"), c.imageScale == 1);
}

// The widths 1700 and 1710 lie on either side of the point where match and fitter mode switch,
// between ratios 1.7 and 1.71. The image scale has no jump there and reaches 1 at 1920x1080. The
// 2560x1080 case shows that a wider screen does not enlarge it.
INSTANTIATE_TEST_SUITE_P(Cases, RatioHelpers,
                         ::testing::Values(RatioCase{1024, 768, 0.5f, Mode::HeightControlsWidth, 0.75f},
                                           RatioCase{1700, 1000, 0.5f, Mode::HeightControlsWidth, 0.95625f},
                                           RatioCase{1710, 1000, 1.0f, Mode::WidthControlsHeight, 0.961875f},
                                           RatioCase{1920, 1080, 1.0f, Mode::WidthControlsHeight, 1.0f},
                                           RatioCase{2560, 1080, 1.0f, Mode::WidthControlsHeight, 1.0f}));

// The factor is the screen width over the reference width, 2880 / 1920 = 1.5, and it applies to
// the distance from the pair's middle as well as to the scale.
TEST_F(MenuHelpersTest, TheCharacterScalerWaitsOffTheOriginThenSpreadsThePairForTheWidth) {
    Display::SetCurrentSize(2880, 1620, 60);
    GameObject* a = GameObject::Create("Boy");
    GameObject* b = GameObject::Create("Girl");
    b->transform()->SetPosition({4, 1, 0});
    auto* scaler = GameObject::Create("Title")->AddComponent<ForceResolutionScaler>();
    scaler->transforms = {a->transform(), b->transform()};
    scaler->referenceWidth = 1920;
    engine::LogCapture log;
    Step(3);
    EXPECT_EQ(b->transform()->position(), (engine::Vector3{4, 1, 0})) << "the first is still at the origin";
    // Leaving the origin is the signal that the characters have been placed. Scaling earlier would
    // use a wrong middle.
    a->transform()->SetPosition({2, 1, 0});
    Step(2);
    // Middle (3, 1): offsets of 1 grow to 1.5.
    EXPECT_NEAR(a->transform()->position().x, 1.5f, 1e-5);
    EXPECT_NEAR(b->transform()->position().x, 4.5f, 1e-5);
    EXPECT_NEAR(a->transform()->localScale().x, 1.5f, 1e-5);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Resolution: 2880"));
    // Scaling a second time by the same factor would give 2.25.
    Step(3);
    EXPECT_NEAR(a->transform()->localScale().x, 1.5f, 1e-5) << "once only";
}

TEST_F(MenuHelpersTest, TheCharacterScalerWithFewerThanTwoTransformsLogsAndDoesNothing) {
    GameObject* a = GameObject::Create("Boy");
    // Off the origin, so the missing second transform is what stops the scaler, not the wait for a
    // placed character.
    a->transform()->SetPosition({1, 0, 0});
    auto* scaler = GameObject::Create("Title")->AddComponent<ForceResolutionScaler>();
    scaler->transforms = {a->transform()};
    scaler->referenceWidth = 960;
    engine::LogCapture log;
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "needs two transforms"));
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1);
}

TEST_F(MenuHelpersTest, TheFadeImageIsClearAfterItsFadeTime) {
    GameObject* o = GameObject::Create("Fade");
    o->SetActive(false);
    auto* image = o->AddComponent<engine::Image>();
    auto* fade = o->AddComponent<MenuFadeImage>();
    fade->fadeImage = image;
    o->SetActive(true);
    EXPECT_EQ(image->color, (engine::Color{0, 0, 0, 1}));
    // At 30 steps a second, 75 steps are half of a five-second fade. The tolerance of 0.02 allows
    // for about three steps.
    Step(75);  // 2.5 s
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    // In total 151 steps, just over five seconds. The exact comparison with 0 shows that the alpha
    // stops there and does not go negative.
    Step(76);
    EXPECT_EQ(image->color.a, 0);
}

TEST_F(MenuHelpersTest, APointerOverAButtonSelectsItOnlyWhenTheMouseMoved) {
    ASSERT_TRUE(engine::Input::LoadAxesFromText(R"({"axes": [{"name": "Mouse X", "mouse": "x"},
                                                             {"name": "Mouse Y", "mouse": "y"}]})",
                                                "axes"));
    auto backend = std::make_unique<engine::TestInputBackend>();
    // Input takes ownership of the backend below, so this plain pointer is kept to move the mouse
    // afterwards.
    engine::TestInputBackend* devices = backend.get();
    engine::Input::SetBackend(std::move(backend));
    // The interface sounds go out on the emitter's click object.
    engine::GameObject* music = engine::GameObject::Create("Music");
    music->AddComponent<MusicEmiter>()->clickEmiterObject = music;
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* o = GameObject::Create("Button");
    auto* button = o->AddComponent<engine::Button>();
    auto* hover = o->AddComponent<ButtonHoverExtension>();
    devices->SetPointer({10, 10});
    // The second step lets the jump to the start position pass, so the pointer counts as resting
    // when it enters.
    Step(2);
    engine::PointerEventData e;
    hover->OnPointerEnter(e);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a resting pointer";
    devices->SetPointer({14, 10});
    // One step only: the movement of 4 has to belong to the current frame when the pointer enters.
    Step();
    hover->OnPointerEnter(e);
    EXPECT_EQ(events->currentSelectedGameObject(), o);
    EXPECT_EQ(Posts("Play_menu_button_click_back"), 1) << "the hover sound";
    // Interface sounds keep a minimum interval, and without these steps the confirm sound could be
    // dropped.
    Step(3);
    button->onClick.Invoke();
    EXPECT_EQ(Posts("Play_menu_button_click_confirm"), 1);
}

}  // namespace
}  // namespace tavlin
