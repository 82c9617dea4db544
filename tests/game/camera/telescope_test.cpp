// The telescope: an action hands the view from the main camera to the telescope's object,
// the stick pans it between two walls and the special action key (or the touch close control)
// gives both children back the states they were in.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/actions/ga_start_telescope.h"
#include "game/camera/telescope_camera.h"
#include "game/camera/telescope_movement.h"
#include "game/input/input_manager.h"
#include "tests/game/characters/takeover_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin::test {

namespace {

// Builds a main camera, a scope image, a close button and a telescope that is switched off, plus
// the action that starts it. The takeover fixture supplies the boy and the girl with their initial
// states, which the checks compare against once the telescope gives them back.
class TelescopeTest : public TakeoverTest {
protected:
    void SetUp() override {
        TakeoverTest::SetUp();
        view = engine::GameObject::Create("Main Camera");
        // The telescope is never handed this camera. It has to find it by itself, and the entry
        // test checks that it did.
        view->SetTag("MainCamera");
        view->AddComponent<engine::Camera>();
        scope = engine::GameObject::Create("Scope")->AddComponent<engine::Image>();
        scope->SetEnabled(false);
        close = engine::GameObject::Create("CloseTrigger")->AddComponent<engine::Button>();

        engine::GameObject* o = engine::GameObject::Create("Telescope");
        // Switched off before the component is added, so the telescope is idle until the action
        // turns its object on.
        o->SetActive(false);
        o->transform()->SetPosition({10, 0, -10});
        telescope = o->AddComponent<TelescopeMovement>();
        // The walls are offsets from the starting position, not world positions: with the
        // telescope at x 10, the right wall stops it at 16.
        telescope->leftWall = {-6, 0, 0};
        telescope->rightWall = {6, 0, 0};
        telescope->scope = scope;
        telescope->closeTrigger = close->gameObject();
        start = engine::GameObject::Create("Start")->AddComponent<GA_Start_Telescope>();
        start->telescope = telescope;
    }

    float X() const { return telescope->transform()->position().x; }
    // Frames of 0.1 s with the stick where asked; the telescope reads the record in its step.
    void Pan(float stickX, int frames) {
        // Update is called directly, without stepping the engine, so each call uses the frame time
        // left by the last Step. A test has to step once with 0.1 before it pans.
        for (int i = 0; i < frames; ++i) {
            MakeInput({.leftStick = {stickX, 0}});
            telescope->Update();
        }
    }
    // The main camera's whole object is switched off, not just its camera component, so it is the
    // object's active flag that is checked.
    void ExpectInUse() const {
        EXPECT_TRUE(telescope->gameObject()->activeSelf());
        EXPECT_FALSE(view->activeSelf());
        EXPECT_TRUE(scope->enabled());
        ExpectWaiting();
    }
    // The girl's switching flag is checked by the caller: it comes back as it was.
    void ExpectIdleAndGivenBack() const {
        // Expects the very state objects the children had before entry, compared by pointer, so a
        // fresh state of the same class would fail.
        EXPECT_FALSE(telescope->inUse());
        EXPECT_FALSE(telescope->gameObject()->activeSelf());
        EXPECT_TRUE(view->activeSelf());
        EXPECT_FALSE(scope->enabled());
        EXPECT_EQ(boy->currentState(), boyState);
        EXPECT_EQ(girl->currentState(), girlState);
        EXPECT_TRUE(boy->canChangeTo);
        EXPECT_TRUE(boy->myState.isControlled);
    }

    engine::GameObject* view = nullptr;
    engine::Image* scope = nullptr;
    engine::Button* close = nullptr;
    TelescopeMovement* telescope = nullptr;
    GA_Start_Telescope* start = nullptr;
};

TEST_F(TelescopeTest, TheActionHandsTheMainCameraViewToTheTelescope) {
    start->Action(nullptr);
    ExpectInUse();
    EXPECT_EQ(telescope->fallbackCamera.get(), view->GetComponent<engine::Camera>());
    // Recorded on entry; panning and the wall limits are measured from here.
    EXPECT_FLOAT_EQ(telescope->startingPosition.x, 10);
}

struct PanCase {
    const char* name;
    float stickX;
    int frames;  // of 0.1 s
    float dx;    // from the starting position
};

class TelescopePan : public TelescopeTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(TelescopePan, MovesTowardTheWallAtStickTimesSpeed) {
    const PanCase& c = GetParam();
    start->Action(nullptr);
    // Sets the frame time that the direct updates in Pan go on using, and leaves the telescope
    // where it started.
    Step(1, 0.1f);
    Pan(c.stickX, c.frames);
    EXPECT_NEAR(X(), 10 + c.dx, 1e-4f);
    ExpectInUse();
}

// The speed works out as 5 units per second: 11 frames of 0.1 s give 5.5 and 12 give exactly 6.
// Thirty frames would give 15 but are held at the wall's 6, and half left for 1 s gives -2.5.
INSTANTIATE_TEST_SUITE_P(Sticks, TelescopePan,
                         ::testing::Values(PanCase{"FullRightNotYetAtTheWall", 1, 11, 5.5f},
                                           PanCase{"FullRightReachesTheWallIn1_2s", 1, 12, 6},
                                           PanCase{"HeldAgainstTheWall", 1, 30, 6},
                                           PanCase{"StillStick", 0, 12, 0},
                                           PanCase{"HalfLeft", -0.5f, 10, -2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

class TelescopeExit : public TelescopeTest, public ::testing::WithParamInterface<bool> {};

// The other child's switching flag comes back as it was; the steered one can be switched to.
TEST_P(TelescopeExit, TheSpecialKeyInTheFirstFrameGivesEverythingBack) {
    const bool girlCouldBeChosen = GetParam();
    // Set before the action starts, since entry is when the flag's old value is taken to be given
    // back on exit.
    girl->canChangeTo = girlCouldBeChosen;
    start->Action(nullptr);
    // No frame passes between entry and the key, and the stick is pushed as well: leaving must
    // work in the very first update, even while panning is asked for.
    MakeInput({.leftStick = {1, 0}, .specialActionDown = true});
    telescope->Update();
    ExpectIdleAndGivenBack();
    EXPECT_EQ(girl->canChangeTo, girlCouldBeChosen);
}

INSTANTIATE_TEST_SUITE_P(Switching, TelescopeExit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Allowed" : "Barred"; });

TEST_F(TelescopeTest, ASecondEntryWhileInUseIsIgnored) {
    start->Action(nullptr);
    ChildStatePtr waiting = boy->currentState();
    start->Action(nullptr);
    // Had the second entry been accepted, it would have saved the waiting states as the ones to
    // return to, and leaving would strand the children in them. The exit below checks that the
    // original states come back.
    EXPECT_EQ(boy->currentState(), waiting);
    telescope->OnCameraExit();
    ExpectIdleAndGivenBack();
}

TEST_F(TelescopeTest, AnIdleExitOrAnEntryWithoutAChildDoesNothing) {
    // Nothing was saved yet, so an exit at this point must not hand out states or touch the
    // camera.
    telescope->OnCameraExit();
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(boy->currentState(), boyState);
    EXPECT_TRUE(girl->canChangeTo);

    // Has to exist before the action runs in order to catch its warning.
    engine::LogCapture log;
    // Clears the static record of the steered child. The boy object itself remains, so his state
    // can still be checked afterwards.
    CharacterControler::currentlyControlling(nullptr);
    start->Action(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no child is under control"));
    EXPECT_FALSE(telescope->gameObject()->activeSelf());
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(boy->currentState(), boyState);
}

class TelescopeTouchClose : public TelescopeTest, public ::testing::WithParamInterface<bool> {};

// The click is followed by 0.05 s, when the telescope must still be in use, and then by another
// 0.1 s. That makes 0.15 s in total, past the delay of a tenth.
TEST_P(TelescopeTouchClose, ClosesATenthOfASecondLaterOnTouchDevicesOnly) {
    const bool touch = GetParam();
    start->Action(nullptr);
    Step(1, 0.05f);
    // The device flag is changed after entry and before the click, so it must be read at the click
    // or later, not remembered from the start.
    TavlinGame::instance()->inputManager()->isUsingMobile = touch;
    close->onClick.Invoke();
    Step(1, 0.05f);
    EXPECT_TRUE(telescope->inUse());
    Step(2, 0.05f);
    // On a keyboard device the same click changes nothing and the telescope stays in use.
    EXPECT_EQ(telescope->inUse(), !touch);
    if (touch) ExpectIdleAndGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Devices, TelescopeTouchClose, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keyboard"; });

// The telescope's camera set, as the telescope and the previews use it.
class TelescopeCameraTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
    }
    // Builds the set while its object is switched off and activates it only when the three camera
    // slots are filled, so that its setup finds them. The object sits at z -10, which gives the
    // distance of 10 used in the expected clip planes and field of view.
    TelescopeCamera* MakeSet() {
        engine::GameObject* o = engine::GameObject::Create("TelescopeCamera");
        o->SetActive(false);
        o->transform()->SetPosition({0, 0, -10});
        auto* set = o->AddComponent<TelescopeCamera>();
        // Loops over the addresses of the fields, so that each new camera is stored in the set
        // itself and not in a copy of the pointer.
        for (auto* slot : {&set->cameraFar, &set->cameraMain, &set->cameraClose}) {
            engine::GameObject* c = engine::GameObject::Create("Camera");
            c->transform()->SetParent(o->transform(), false);
            auto* camera = c->AddComponent<engine::Camera>();
            camera->orthographicSize = 5;
            *slot = camera;
        }
        o->SetActive(true);
        return set;
    }
};

TEST_F(TelescopeCameraTest, LayersItsCamerasLikeARigAndMatchesTheViews) {
    TelescopeCamera* set = MakeSet();
    EXPECT_FLOAT_EQ(set->cameraFar->depth, -2);
    EXPECT_FLOAT_EQ(set->cameraMain->depth, -1);
    EXPECT_FLOAT_EQ(set->cameraClose->depth, 0);
    EXPECT_TRUE(set->cameraMain->orthographic);
    EXPECT_FALSE(set->cameraFar->orthographic);
    EXPECT_FLOAT_EQ(set->startOrtho, 5);
    // The far camera begins at distance 10, where the close camera ends, so the two perspective
    // views meet at the z 0 plane without overlapping.
    EXPECT_FLOAT_EQ(set->cameraFar->nearClipPlane, 10);
    EXPECT_FLOAT_EQ(set->cameraClose->farClipPlane, 10);
    // At distance 10 a perspective view this wide is 10 units high, the same as the orthographic
    // view of size 5, so the layers line up at that plane.
    EXPECT_NEAR(set->cameraFar->fieldOfView, 53.130102f, 1e-3f);  // 2 atan(5 / 10)
    Step(1);
    // An orthographic size is half the height, so size 5 gives 10 units high and 10 * 16 / 9,
    // about 17.78, wide.
    EXPECT_NEAR(set->worldSize.x, 10 * 16.f / 9, 1e-3f);
    EXPECT_FLOAT_EQ(set->worldSize.y, 10);
}

TEST_F(TelescopeCameraTest, SwitchingOnTakesAPositiveSizeAndOffRestoresTheLastOne) {
    struct Case {
        float size;
        float whileOn;
    };
    TelescopeCamera* set = MakeSet();
    // Both cases run on the same set. A size of -1 keeps the current 5, while 3 is taken over, and
    // switching off has to bring back 5 in either case.
    for (const Case& c : {Case{-1, 5}, Case{3, 3}}) {
        engine::Transform* target = engine::GameObject::Create("Target")->transform();
        set->SetCamera(true, {1, 2}, c.size, target);
        EXPECT_FLOAT_EQ(set->cameraMain->orthographicSize, c.whileOn) << c.size;
        EXPECT_TRUE(set->followTarget);
        EXPECT_TRUE(set->cameraFar->enabled());
        EXPECT_EQ(set->target.get(), target);
        EXPECT_FLOAT_EQ(set->currentOffset.y, 2);
        set->SetCamera(false, {0, 0}, -1, nullptr);
        EXPECT_FLOAT_EQ(set->cameraMain->orthographicSize, 5) << c.size;
        EXPECT_FALSE(set->followTarget);
        EXPECT_FALSE(set->cameraClose->enabled());
        // Switching off with a null target leaves the last one in place; only followTarget tells
        // whether it is being followed.
        EXPECT_EQ(set->target.get(), target);  // kept without a new one
    }
}

TEST_F(TelescopeCameraTest, FollowsItsTargetWithTheOffsetKeepingItsDepth) {
    TelescopeCamera* set = MakeSet();
    engine::Transform* target = engine::GameObject::Create("Target")->transform();
    target->SetPosition({4, 1, 3});
    set->SetCamera(true, {0, 2}, -1, target);
    // The tolerance of 0.01 leaves room for a gradual approach over these 30 frames. The goal is x
    // 4 and y 1 + 2 = 3.
    Step(30);
    const engine::Vector3 at = set->transform()->position();
    EXPECT_NEAR(at.x, 4, 1e-2f);
    EXPECT_NEAR(at.y, 3, 1e-2f);
    // The target's z of 3 is ignored. Moving in depth would upset the clip planes, which are laid
    // out for a distance of 10.
    EXPECT_FLOAT_EQ(at.z, -10);
}

struct TelescopeScreenCase {
    const char* name;
    int w, h;
    // In fractions of the screen, with the origin and size of the main camera's view.
    engine::Rect rect;
    bool centreLogged;
};

class TelescopeFit : public TelescopeCameraTest, public ::testing::WithParamInterface<TelescopeScreenCase> {};

TEST_P(TelescopeFit, FitsTheMainViewInto16By9) {
    const TelescopeScreenCase& c = GetParam();
    // Set before the cameras are built, so their first fit already uses this screen.
    engine::Application::SetScreenSize(c.w, c.h);
    engine::LogCapture log;
    TelescopeCamera* set = MakeSet();
    Step(1);
    const engine::Rect r = set->cameraMain->rect;
    EXPECT_NEAR(r.x, c.rect.x, 1e-4f);
    EXPECT_NEAR(r.y, c.rect.y, 1e-4f);
    EXPECT_NEAR(r.width, c.rect.width, 1e-4f);
    EXPECT_NEAR(r.height, c.rect.height, 1e-4f);
    // The capture starts before the set is built, so messages from its setup count too. Only the
    // screen wider than 16:9 is expected to log the centre.
    EXPECT_EQ(log.Contains(engine::LogType::Error, "(0.5, 0.5)"), c.centreLogged);
}

// 1024 wide allows a height of 576, which is 0.75 of 768 and leaves bars of 0.125 above and below.
// 1080 high allows a width of 1920, which is 0.8205 of 2340 and leaves 0.0897 on each side.
INSTANTIATE_TEST_SUITE_P(Screens, TelescopeFit,
                         ::testing::Values(TelescopeScreenCase{"Wide16By9", 1920, 1080, {0, 0, 1, 1}, false},
                                           TelescopeScreenCase{"Narrow4By3", 1024, 768, {0, 0.125f, 1, 0.75f}, false},
                                           TelescopeScreenCase{"Wider", 2340, 1080, {0.0897436f, 0, 0.8205128f, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace tavlin::test
