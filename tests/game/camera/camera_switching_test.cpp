// Handing the camera to a child: already following, the cut or the pan by the children's
// distance, the ladder limits, the hip bone during animated states, and children without a
// camera.
#include <gtest/gtest.h>

#include "tests/game/bare_ladder.h"

#include "engine/core/log.h"
#include "game/camera/camera_switching.h"
#include "engine/physics/box_collider_2d.h"
#include "game/camera/follow/modify_forward_focus.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/follow/pelvorn_limits.h"
#include "game/camera/follow/pelvorn_trigger_zoom.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_ladder.h"
#include "game/characters/animations.h"
#include "tests/game/camera/follow_camera_fixture.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

// Exercises the hand-over of the follow camera between two children, the boy and the girl. Most
// tests place the pair, give both one shared camera that follows the boy, call the switch for a
// child and read the camera's first target to see who is followed. The camera's position shows
// whether it cut or panned, and its extensions, authored here, show what the child's state
// changed. Other cases give the girl a camera of her own, or let a zone change the focus settings
// while the boy is inside.
const std::vector<std::string> kHandOverExtensions = {
    R"({"type": "PelvornForwardFocus"})", R"({"type": "PelvornLimitSpeed"})", R"({"type": "PelvornLimitDistance"})"};

// MakePair must come before SharedCamera, which starts the camera at the boy's x and writes itself
// into both children.
class CameraHandOverTest : public PairTest {
protected:
    // One camera for both children, following the boy; cut beyond 10 units.
    Pelvorn* SharedCamera() {
        Pelvorn* cam = MakeFollowCamera({.x = X(boy),
                                         .pelvornFields = R"({"cutOnHorizontalDistance": true, "horizontalDistance": 10})",
                                         .components = kHandOverExtensions});
        boy->camera2D = girl->camera2D = cam;
        cam->AddCameraTarget(boy->transform());
        return cam;
    }
    // Returns null for a camera with no targets, so a test can compare the result without checking
    // the list first.
    static engine::Transform* FirstTarget(const Pelvorn* cam) {
        return cam->CameraTargets->empty() ? nullptr : cam->CameraTargets->front()->TargetTransform.get();
    }
};

TEST_F(CameraHandOverTest, OneCameraCutsBeyondItsDistanceWithTheFlourishAndPansShortOfIt) {
    struct Case {
        float gap;
        bool cuts;
    };
    // The limit is 10 units between the children: 12 is past it and cuts, 8 is short of it and
    // pans. The boy stands at 0 and the girl at minus the gap, so the cut ends at -12 + 4 = -8
    // while the pan leaves the camera at 0.
    for (Case c : {Case{12, true}, Case{8, false}}) {
        SCOPED_TRACE(c.gap);
        // The test runner calls SetUp once per test, so it is called again here to give each case
        // a fresh scene.
        SetUp();
        MakePair(0, -c.gap);
        Pelvorn* cam = SharedCamera();
        Step();
        CameraSwitching::SwitchCameraToCharacter(girl);
        EXPECT_EQ(FirstTarget(cam), girl->transform());
        // A cut lands 4 units short of the girl, on the side it came from; a pan stays put.
        EXPECT_NEAR(cam->transform()->position().x, c.cuts ? -c.gap + 4 : 0, 0.01f);
        // The forward focus must be off after a cut and on after a pan, so its flag has to be the
        // opposite of the case's.
        EXPECT_FALSE(cam->GetComponent<PelvornForwardFocus>()->__enabled == c.cuts);
    }
}

TEST_F(CameraHandOverTest, TheChildAlreadyFollowedByTheLeaderChangesNothing) {
    MakePair(0, -12);
    Pelvorn* cam = SharedCamera();
    engine::GameObject* zoomObject = engine::GameObject::Create("Zoom");
    // The object is inactive while the zone is added, so the zone has its camera before it first
    // becomes active.
    zoomObject->SetActive(false);
    zoomObject->AddComponent<PelvornTriggerZoom>()->pelvorn = cam;
    zoomObject->SetActive(true);
    Step();
    // Moved off the boy on purpose: if switching to the child already followed did anything, the
    // camera would leave x 5.
    cam->transform()->SetPosition({5, 0, -10});
    CameraSwitching::SwitchCameraToCharacter(boy);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 5);
    EXPECT_FALSE(girl->zoomData) << "no zoom capture";
    CameraSwitching::SwitchCameraToCharacter(girl);
    ASSERT_TRUE(boy->zoomData) << "the child losing the camera keeps the zone's zoom";
    EXPECT_EQ(boy->zoomData->zoom.get(), zoomObject->GetComponent<PelvornTriggerZoom>());
    // The boy's stored data still refers to this zone, so the next switch has to cope with a
    // reference whose object is gone.
    engine::DestroyNow(zoomObject);
    CameraSwitching::SwitchCameraToCharacter(boy);  // the zone is gone: its data is skipped
    EXPECT_EQ(FirstTarget(cam), boy->transform());
}

TEST_F(CameraHandOverTest, AChildsOwnCameraTakesTheLeadWithoutAJumpWhenItFollowsItAlready) {
    MakePair(0, -12);
    Pelvorn* shared = SharedCamera();
    // It already targets the girl, who stands at -12, but sits at x 3 and does not lead. A switch
    // that centred on her would therefore be visible as a move.
    Pelvorn* own = MakeFollowCamera({.x = 3, .start = false, .id = "girls"});
    own->AddCameraTarget(girl->transform());
    girl->camera2D = own;
    Step();
    CameraSwitching::SwitchCameraToCharacter(girl);
    EXPECT_TRUE(own->isCurrentCamera());
    EXPECT_FALSE(shared->enabled());
    EXPECT_FLOAT_EQ(own->transform()->position().x, 3) << "no jump";
    // The shared camera is only switched off; it keeps the boy as its target.
    EXPECT_EQ(FirstTarget(shared), boy->transform()) << "no retargeting";
}

TEST_F(CameraHandOverTest, LadderLimitsAndTheHipBone) {
    MakePair(0, -3);
    Pelvorn* cam = SharedCamera();
    Step();
    auto* distance = cam->GetComponent<PelvornLimitDistance>();
    auto* speed = cam->GetComponent<PelvornLimitSpeed>();
    auto* focus = cam->GetComponent<PelvornForwardFocus>();

    // The girl is put on the ladder before the switch, because the limits are chosen from the
    // state the child is in when the camera is handed over.
    girl->stateMachine->ForceState(OnBareLadder());
    CameraSwitching::SwitchCameraToCharacter(girl);
    EXPECT_TRUE(distance->LimitHorizontalCameraDistance);
    EXPECT_TRUE(speed->LimitHorizontalSpeed);
    EXPECT_FALSE(focus->MaintainInfluenceOnStop);
    // The maxima are written either way.
    EXPECT_FLOAT_EQ(distance->MaxHorizontalTargetDistance, 0.1f);
    EXPECT_FLOAT_EQ(speed->MaxHorizontalSpeed, 0);

    boy->stateMachine->ForceState(std::make_shared<State_GetOnLadder>());
    CameraSwitching::SwitchCameraToCharacter(boy);
    // Without this check two nulls would compare equal below, and the test would pass with no bone
    // to follow.
    ASSERT_TRUE(boy->animator && boy->animator->hipBone);
    EXPECT_EQ(FirstTarget(cam), boy->animator->hipBone) << "climbing on, the camera follows the body";
    // Getting on the ladder does not count as being on it: the limits set for the girl are lifted
    // again, and only the target changes to the hip bone.
    EXPECT_FALSE(distance->LimitHorizontalCameraDistance);
    EXPECT_TRUE(focus->MaintainInfluenceOnStop);
}

TEST_F(CameraHandOverTest, ChildrenWithoutACameraOrWithoutALeaderDoNotCrash) {
    MakePair(0, -3);
    engine::LogCapture log;
    CameraSwitching::SwitchCameraToCharacter(girl);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No follow camera to hand to Girl"));

    // No leader yet: the child's own camera leads and follows her.
    Pelvorn* own = MakeFollowCamera({.start = false, .id = "girls"});
    girl->camera2D = own;
    CameraSwitching::SwitchCameraToCharacter(girl);
    EXPECT_TRUE(own->isCurrentCamera());
    EXPECT_EQ(FirstTarget(own), girl->transform());

    // The boy pointer dangles from here on. The switch must still work with one child left, and
    // there is no distance between children to cut on.
    engine::DestroyNow(boy->gameObject());
    CameraSwitching::SwitchCameraToCharacter(girl);
    EXPECT_FALSE(CalcCameraCut::ShouldCut(own));
}

TEST_F(CameraHandOverTest, AFocusZoneGivesTheCameraItsOwnSettingsBackWhenTheChildLeaves) {
    MakePair(0, -6);
    Pelvorn* cam = SharedCamera();
    auto* focus = cam->GetComponent<PelvornForwardFocus>();
    // A value of its own, different from the zone's 0.4, so the last check can tell a true
    // give-back from a zone value left behind.
    focus->LeftFocus = focus->RightFocus = 0.25f;
    engine::GameObject* zoneObject = engine::GameObject::Create("FocusZone");
    zoneObject->transform()->SetPosition({5, 0, 0});
    // The zone spans x 4 to 6 and y -2 to 2. The boy starts at 0, enters at 5 and is well clear of
    // it at 12.
    zoneObject->AddComponent<engine::BoxCollider2D>()->SetSize({2, 4});
    auto* zone = zoneObject->AddComponent<ModifyForwardFocus>();
    zone->boyParams.rightFocus = 0.4f;
    // The boy's own collider is tagged "Player" and ignored; a sensor under him counts.
    engine::GameObject* sensor = engine::GameObject::Create("Sensor");
    sensor->transform()->SetParent(boy->transform(), false);
    // As a child of the boy the sensor moves with him, so setting his position is enough to carry
    // it into the zone and out again.
    sensor->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    Step();
    boy->transform()->SetPosition({5, -0.4f, 0});
    // The steps let the trigger notice the move before the flag and the focus are read.
    Step(2);
    EXPECT_TRUE(zone->boyIn);
    EXPECT_FLOAT_EQ(focus->RightFocus, 0.4f);
    boy->transform()->SetPosition({12, -0.4f, 0});
    Step(2);
    EXPECT_FALSE(zone->boyIn) << "the sensor that came in is found again on its way out";
    EXPECT_FLOAT_EQ(focus->RightFocus, 0.25f);
}

}  // namespace
}  // namespace tavlin::test
