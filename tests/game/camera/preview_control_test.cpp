// The camera preview: a picture on the left or the right, a camera set pointed at a target,
// the leading rig's rows copied onto it, and the action that drives it.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/actions/ga_set_camera_preview.h"
#include "game/camera/pelvorn.h"
#include "game/camera/preview_control.h"
#include "game/camera/telescope_camera.h"
#include "game/camera/trip_camera.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {

namespace {

// The size 5 is what the hiding test expects to get back. A mask of -1 has every bit set, so a
// mask copied from a rig can be told from an untouched one.
engine::Camera* PreviewChildCamera(engine::GameObject* parent, int mask) {
    engine::GameObject* o = engine::GameObject::Create("Camera");
    o->transform()->SetParent(parent->transform(), false);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->cullingMask = mask;
    return camera;
}

// Every test starts with a camera set of four cameras, one registered control that has had a frame
// to start, and an action that leaves the layers alone unless the test says otherwise.
class PreviewTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        MakeReadyRoot();
        engine::GameObject* set = engine::GameObject::Create("PreviewCamera");
        // Inactive until all four cameras are assigned, so the set does not become active half
        // wired.
        set->SetActive(false);
        camera = set->AddComponent<TelescopeCamera>();
        camera->cameraFar = PreviewChildCamera(set, -1);
        camera->cameraMain = PreviewChildCamera(set, -1);
        camera->cameraClose = PreviewChildCamera(set, -1);
        camera->cameraChatBubble = PreviewChildCamera(set, -1);
        set->SetActive(true);
        preview = MakeControl("Preview", true);
        Step(1);
        action = engine::GameObject::Create("Show")->AddComponent<GA_SetCameraPreview>();
        action->copyMainCameraLayers = false;
    }

    // Without pictures the canvas and both images stay null, which is the broken setup one test
    // needs. Each control made here gets the same camera set, so a test can read the effect of any
    // of them on that set.
    PreviewControl* MakeControl(const std::string& name, bool withPictures) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        auto* control = o->AddComponent<PreviewControl>();
        if (withPictures) {
            control->previewCanvas = o->AddComponent<engine::Canvas>();
            control->imageLeft = engine::GameObject::Create("Left")->AddComponent<engine::RawImage>();
            control->imageRight = engine::GameObject::Create("Right")->AddComponent<engine::RawImage>();
        }
        control->previewCamera = camera;
        o->SetActive(true);
        return control;
    }

    // Goes through the action, not the control, so the lookup of the registered control is tested
    // as well. The size of -1 is passed on as it is by the tests that check no size.
    void Show(bool left, engine::Transform* target, float size = -1) {
        action->setCameraOn = true;
        action->leftSide = left;
        action->target = target;
        action->cameraSize = size;
        action->Action(nullptr);
    }

    // A rig that leads, made by hand: its follow camera and cameras are never started.
    TripCamera* LeadingRig(bool chatBubble) {
        // The object is never switched on, so the current camera has to be set by hand below.
        engine::GameObject* o = engine::GameObject::Create("Rig");
        o->SetActive(false);
        auto* rig = o->AddComponent<TripCamera>();
        // The four masks differ from each other and from the preview's -1, so a mask copied to the
        // wrong camera would fail the test.
        rig->cameraMain = PreviewChildCamera(o, 8);
        rig->cameraFar = PreviewChildCamera(o, 7);
        rig->cameraClose = PreviewChildCamera(o, 112);
        if (chatBubble) rig->cameraChatBubble = PreviewChildCamera(o, 512);
        auto* follow = o->AddComponent<Pelvorn>();
        follow->myTripCamera = rig;
        Pelvorn::currentCamera = follow;
        return rig;
    }

    TelescopeCamera* camera = nullptr;
    PreviewControl* preview = nullptr;
    GA_SetCameraPreview* action = nullptr;
};

TEST_F(PreviewTest, StartsHiddenAndRegistered) {
    EXPECT_EQ(PreviewControl::instance(), preview);
    EXPECT_FALSE(preview->previewCanvas->enabled());
    EXPECT_FALSE(preview->imageLeft->enabled());
    EXPECT_FALSE(preview->imageRight->enabled());
    EXPECT_FALSE(camera->cameraMain->enabled());
    // Hiding turns off the canvas, the pictures and the cameras, but the control itself has to
    // stay enabled.
    EXPECT_TRUE(preview->enabled());
}

// The parameter is the side shown first: true for the left.
class PreviewSides : public PreviewTest, public ::testing::WithParamInterface<bool> {};

// Shown on one side, then on the other with a new target.
TEST_P(PreviewSides, OnePictureShowsAndTheCameraFollowsTheLatestTarget) {
    const bool firstLeft = GetParam();
    engine::Transform* a = engine::GameObject::Create("A")->transform();
    engine::Transform* b = engine::GameObject::Create("B")->transform();
    Show(firstLeft, a);
    EXPECT_TRUE(preview->previewCanvas->enabled());
    EXPECT_EQ(preview->imageLeft->enabled(), firstLeft);
    EXPECT_EQ(preview->imageRight->enabled(), !firstLeft);
    EXPECT_EQ(camera->target.get(), a);
    // There is no hiding in between, so the second call itself has to turn off the first picture
    // and replace the target.
    Show(!firstLeft, b);
    EXPECT_EQ(preview->imageLeft->enabled(), !firstLeft);
    EXPECT_EQ(preview->imageRight->enabled(), firstLeft);
    EXPECT_EQ(camera->target.get(), b);
    EXPECT_TRUE(camera->followTarget);
    EXPECT_TRUE(camera->cameraMain->enabled());
}

INSTANTIATE_TEST_SUITE_P(Sides, PreviewSides, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LeftFirst" : "RightFirst"; });

// The main camera goes from 5 to 3 when shown and back to 5 when hidden, so the size has to be
// remembered at the moment of switching on.
TEST_F(PreviewTest, HidingRestoresTheSizeOfTheLastSwitchOn) {
    Show(true, engine::GameObject::Create("A")->transform(), 3);
    EXPECT_FLOAT_EQ(camera->cameraMain->orthographicSize, 3);
    // Only the switch changes; side, target and size keep what Show gave them, and hiding must not
    // apply the 3 again.
    action->setCameraOn = false;
    action->Action(nullptr);
    EXPECT_FALSE(preview->previewCanvas->enabled());
    EXPECT_FALSE(preview->imageLeft->enabled());
    EXPECT_FALSE(preview->imageRight->enabled());
    EXPECT_FALSE(camera->cameraFar->enabled());
    EXPECT_FALSE(camera->followTarget);
    EXPECT_FLOAT_EQ(camera->cameraMain->orthographicSize, 5);
}

class PreviewLayers : public PreviewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PreviewLayers, TheLeadingRigsMasksAreCopiedFirst) {
    const bool rigHasChatBubble = GetParam();
    LeadingRig(rigHasChatBubble);
    action->copyMainCameraLayers = true;
    // Copying the layers needs no target, so none is given.
    Show(true, nullptr);
    EXPECT_EQ(camera->cameraMain->cullingMask, 8);
    EXPECT_EQ(camera->cameraFar->cullingMask, 7);
    EXPECT_EQ(camera->cameraClose->cullingMask, 112);
    // A rig without a chat bubble camera has no mask to copy, so the preview's own camera keeps
    // its -1.
    EXPECT_EQ(camera->cameraChatBubble->cullingMask, rigHasChatBubble ? 512 : -1);
}

INSTANTIATE_TEST_SUITE_P(Rigs, PreviewLayers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithChatBubbles" : "WithoutChatBubbles"; });

TEST_F(PreviewTest, ASecondControllerStaysUnregisteredAndTheFirstIsHeldWeakly) {
    engine::LogCapture log;
    MakeControl("Spare", true);
    int found = 0;
    // Counts exact matches of type and text, since a plain search could not tell one report from
    // two. The text names the object of the second control, not the first.
    for (const auto& entry : log.entries())
        found += entry.type == engine::LogType::Error &&
                 entry.text == " Two Preview Controls on the stage! Remove one in object Spare!";
    EXPECT_EQ(found, 1);
    EXPECT_EQ(PreviewControl::instance(), preview);

    // The step lets the destruction take effect. The spare control still exists afterwards, yet it
    // does not move up into the empty place, so instance() is null.
    engine::Destroy(preview->gameObject());
    Step(1);
    EXPECT_EQ(PreviewControl::instance(), nullptr);
    // With no control registered the action leaves a warning and the cameras stay off.
    Show(true, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the stage has no preview control"));
    EXPECT_FALSE(camera->cameraMain->enabled());
}

TEST_F(PreviewTest, MissingPicturesTurnTheControllerOffButItsOperationsStillRun) {
    // The fixture's control has to go first: while it is registered, a new one would stay
    // unregistered and the action below would not reach it.
    engine::Destroy(preview->gameObject());
    Step(1);
    engine::LogCapture log;
    PreviewControl* bare = MakeControl("Bare", false);
    Step(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Canvas controler is missing references!"));
    EXPECT_FALSE(bare->enabled());
    // The control is disabled by now, but it is still the registered one, so the action switches
    // the cameras on and sets the size to 2 without a canvas or images.
    Show(false, nullptr, 2);
    EXPECT_TRUE(camera->cameraMain->enabled());
    EXPECT_FLOAT_EQ(camera->cameraMain->orthographicSize, 2);

    // With its camera set taken away the control can no longer switch the cameras off, so the set
    // stays on from the call above. What counts here is that both calls get through the null
    // references.
    bare->previewCamera = nullptr;
    bare->DisablePreview();
    bare->CopySettings(nullptr);  // neither a camera set nor a rig
    EXPECT_TRUE(camera->cameraMain->enabled());
}

}  // namespace

}  // namespace tavlin::test
