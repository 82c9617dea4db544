// Touchable level objects: taps and holds reach their senders through a camera ray on the
// touchable layers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider_3d.h"
#include "engine/render/camera.h"
#include "game/input/double_tap_event_sender.h"
#include "game/input/hold_object_touch_event_sender.h"
#include "game/input/input_game_camera.h"
#include "game/input/object_touch_event_sender.h"
#include "tests/game/input/touch_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

using ::test_params::PrintTo;

// Taps and holds a box in front of a camera and checks that the sender component on it presses its
// key on the touch layer. Tests put a sender on the object from Touchable, script a finger at
// kCentre and look for the key with Contains after a Frame. The ray, the object's layer and the
// distance the finger moved decide together whether a touch counts. The last test covers a
// separate matter, the input camera copying another camera's place.
constexpr engine::Vector2 kCentre{960, 540};  // where the camera sees the world origin
constexpr int kBookKey = 'e';

class TouchObjects : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        MakeLayer();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();  // orthographic, 5 units up and down: 108 pixels a unit
    }
    // The box is 2 units wide, 216 pixels on screen, so it reaches 108 pixels to either side of
    // kCentre. Fingers that wander 25 or 30 pixels are still on it, and a refusal there comes from
    // the distance, not from a missed ray. The sender is left for the caller to add.
    static engine::GameObject* Touchable(int layerNumber = 24, bool trigger = false) {
        engine::GameObject* o = engine::GameObject::Create("Book");
        o->SetLayer(layerNumber);
        auto* box = o->AddComponent<engine::BoxCollider3D>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(trigger);
        return o;
    }
};

struct ObjectTapCase {
    const char* name;
    int layer;
    bool trigger;
    float wander;  // pixels between where the touch begins and ends
    bool reaches;
};

class ObjectTap : public TouchObjects, public ::testing::WithParamInterface<ObjectTapCase> {};

// The key and the event must agree: a tap that counts gives one of each, and a refused tap gives
// neither.
TEST_P(ObjectTap, ATapPressesTheObjectsKeyForOneStep) {
    const ObjectTapCase& c = GetParam();
    auto* sender = Touchable(c.layer, c.trigger)->AddComponent<ObjectTouchEventSender>();
    sender->key = kBookKey;
    sender->touchObject = ObjectTouchEventSender::TouchObject::RedBook;
    std::vector<ObjectTouchEventSender::TouchObject> touched;
    int token = ObjectTouchEventSender::ObjectTouchedEvent.Subscribe(
        [&](ObjectTouchEventSender::TouchObject o) { touched.push_back(o); });

    Tap(0, kCentre, {c.wander, 0});
    EXPECT_EQ(layer->Contains(kBookKey), c.reaches);
    EXPECT_EQ(touched.size(), c.reaches ? 1u : 0u);
    if (c.reaches && !touched.empty()) {
        EXPECT_EQ(touched[0], ObjectTouchEventSender::TouchObject::RedBook);
    }
    Frame();
    EXPECT_FALSE(layer->Contains(kBookKey));
    // ObjectTouchedEvent is static and outlives the test, while the handler refers to the local
    // list, so it has to be removed before the test returns.
    ObjectTouchEventSender::ObjectTouchedEvent.Unsubscribe(token);
}

// Layers 24 and 25 can be touched and layer 3 cannot. A trigger collider is passed over even on
// layer 24.
INSTANTIATE_TEST_SUITE_P(Senders, ObjectTap,
                         ::testing::Values(ObjectTapCase{"QuickTap", 24, false, 0, true},
                                           ObjectTapCase{"OnTheOtherTouchableLayer", 25, false, 10, true},
                                           ObjectTapCase{"EndingThirtyPixelsAway", 24, false, 30, false},
                                           ObjectTapCase{"OnAnUntouchableLayer", 3, false, 0, false},
                                           ObjectTapCase{"OnATrigger", 24, true, 0, false}),
                         [](const auto& info) { return info.param.name; });

// The hold starts with the touch, but the key waits: after 31 steps (0.242 s) it is still up, and
// the first pass of the loop is step 32, exactly 0.25 s.
TEST_F(TouchObjects, AFingerHeldOnAHoldSenderPressesItsKeyEveryStepFromAQuarterSecond) {
    auto* sender = Touchable()->AddComponent<HoldObjectTouchEventSender>();
    sender->key = kBookKey;
    Down(0, kCentre);
    Frame();
    EXPECT_TRUE(sender->isHoldStarted());
    Frame(31);
    EXPECT_FALSE(layer->Contains(kBookKey));
    for (int step = 0; step < 5; ++step) {
        Frame();
        EXPECT_TRUE(layer->Contains(kBookKey)) << step;
    }
    Move(0, kCentre + engine::Vector2{25, 0});  // 25 pixels off: no longer held on it
    Frame();
    EXPECT_FALSE(layer->Contains(kBookKey));
    // Returning to the starting point presses the key in the very next step, with no new quarter
    // second to wait.
    Move(0, kCentre);
    Frame();
    EXPECT_TRUE(layer->Contains(kBookKey));
    Lift(0);
    Frame();
    EXPECT_FALSE(sender->isHoldStarted());  // lifting on the object ends its hold
    Frame();
    EXPECT_FALSE(layer->Contains(kBookKey));
}

// The releases are 12 steps apart, about 0.09 s. The first tap alone presses nothing.
TEST_F(TouchObjects, TwoTapsOnADoubleTapSenderPressItsKey) {
    Touchable()->AddComponent<DoubleTapEventSender>()->key = kBookKey;
    Tap(0, kCentre);
    EXPECT_FALSE(layer->Contains(kBookKey));
    Frame(10);
    Tap(0, kCentre);
    EXPECT_TRUE(layer->Contains(kBookKey));
    EXPECT_TRUE(layer->Contains(kZ));  // the layer's own double tap as well
}

// The ray is the main camera's, even when an input camera looks elsewhere; no main camera,
// no touch.
TEST_F(TouchObjects, TheMainCameraCastsTheRay) {
    Touchable()->AddComponent<ObjectTouchEventSender>()->key = kBookKey;
    engine::GameObject* inputCam = engine::GameObject::Create("InputCamera");
    inputCam->transform()->SetPosition({100, 0, -10});  // looking well beside the book
    inputCam->AddComponent<engine::Camera>();
    inputCam->AddComponent<InputGameCamera>();
    Frame();
    Tap(0, kCentre);
    EXPECT_TRUE(layer->Contains(kBookKey));
    Frame();
    // The input camera stays enabled, so the missing key shows that it does not stand in for the
    // main one.
    engine::Camera::main()->SetEnabled(false);
    Tap(0, kCentre);
    EXPECT_FALSE(layer->Contains(kBookKey));
}

// The source is handed over as a plain function, so the camera it returns is kept outside the
// test, where the test can change it between frames.
engine::Camera* gLeadingClose = nullptr;
engine::Camera* LeadingClose() { return gLeadingClose; }

// While the source returns null and nothing has led before, the input camera keeps its own place.
// Once a camera leads, its position is copied, and a field of view of 60 gives 2 x 0.57735 =
// 1.1547 as orthographic size.
TEST_F(TouchObjects, TheInputCameraFollowsTheLeadingCloseCamera) {
    engine::GameObject* inputCam = engine::GameObject::Create("InputCamera");
    inputCam->transform()->SetPosition({1, 2, -3});
    auto* own = inputCam->AddComponent<engine::Camera>();
    inputCam->AddComponent<InputGameCamera>();
    InputGameCamera::SetLeadingCloseCameraSource(&LeadingClose);
    Frame();
    EXPECT_EQ(inputCam->transform()->position(), (engine::Vector3{1, 2, -3}));  // nothing leads yet

    engine::GameObject* closeObject = engine::GameObject::Create("CloseCamera");
    closeObject->transform()->SetPosition({7, 1, -12});
    gLeadingClose = closeObject->AddComponent<engine::Camera>();
    gLeadingClose->fieldOfView = 60;
    Frame();
    EXPECT_EQ(inputCam->transform()->position(), (engine::Vector3{7, 1, -12}));
    EXPECT_NEAR(own->orthographicSize, 1.1547f, 1e-4f);  // 2 tan 30 degrees
    EXPECT_EQ(InputGameCamera::Instance()->originalCamera(), gLeadingClose);

    gLeadingClose = nullptr;  // no rig leads: it keeps following the last close camera
    closeObject->transform()->SetPosition({8, 1, -12});
    Frame();
    EXPECT_EQ(inputCam->transform()->position(), (engine::Vector3{8, 1, -12}));
    // The source is set through a static call and would otherwise stay in place for later tests.
    InputGameCamera::SetLeadingCloseCameraSource(nullptr);
}

}  // namespace
}  // namespace tavlin::test
