// Several fingers at once and touch records that do not follow the rules: each finger keeps its
// own stick and gestures whatever the others do.
#include <gtest/gtest.h>

#include "engine/scene/scene_data.h"
#include "engine/scene/scene_manager.h"
#include "tests/game/input/touch_fixture.h"

namespace tavlin::test {
namespace {

using S = MobileGameKeyStatus;
using std::nullopt;

constexpr engine::Vector2 kRightSide{1500, 500};

class TouchFingers : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        MakeLayer();
    }
    const FingerTouch* Finger(int id) const {
        for (const FingerTouch& f : layer->fingerTouches)
            if (f.id == id) return &f;
        return nullptr;
    }
    // Finger 0 steering upwards, more than 50 pixels from where it went down.
    void SteerUp() {
        Down(0);
        Frame();
        Move(0, kStart + engine::Vector2{0, 80});
        Frame();
        ASSERT_TRUE(layer->Contains(kUp));
    }
};

TEST_F(TouchFingers, TwoTouchesThatBeginInOneStepBothStart) {
    Down(0);
    Down(1, kRightSide);
    Frame();
    ASSERT_NE(Finger(0), nullptr);
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_TRUE(Finger(0)->touchStarted);
    EXPECT_TRUE(Finger(1)->touchStarted);
    EXPECT_EQ(stick->touchPointers.size(), 2u);
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::DOWN);  // two presses in one step: still DOWN for the poll

    Move(0, kStart + engine::Vector2{0, 80});
    Move(1, kRightSide + engine::Vector2{80, 0});
    Frame();
    EXPECT_TRUE(layer->Contains(kUp));
    EXPECT_TRUE(layer->Contains(kRight));
}

TEST_F(TouchFingers, ASecondFingerLiftingLeavesTheFirstFingersStick) {
    SteerUp();
    Tap(1, kRightSide);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), S::UP);
    EXPECT_TRUE(layer->Contains(kUp));  // finger 0 still steers
    Move(0, kStart + engine::Vector2{0, 90});
    Frame();
    EXPECT_TRUE(layer->Contains(kUp));
    EXPECT_TRUE(Finger(0)->touchStarted);
}

TEST_F(TouchFingers, AQuickTapOfASecondFingerKeepsTheFirstFingersHold) {
    Down(0);
    Frame();
    Frame(40);
    ASSERT_EQ(Status(GameKeyTypes::HoldTouch), S::HOLD);
    Tap(1, kRightSide);
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::HOLD);
    EXPECT_TRUE(layer->isInputHold);
    Lift(0);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::UP);
}

TEST_F(TouchFingers, TheHoldEndsWithTheLastHoldingFinger) {
    Down(0);
    Down(1, kRightSide);
    Frame();
    Frame(40);
    ASSERT_EQ(Status(GameKeyTypes::HoldTouch), S::HOLD);
    Lift(1);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::HOLD);
    Frame(400);
    ASSERT_TRUE(layer->isInputLongHold);
    Lift(0);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::UP);
    EXPECT_FALSE(layer->isInputLongHold);
}

TEST_F(TouchFingers, ATouchThatEndsWithoutBeginningMakesNothing) {
    SteerUp();
    Down(1, kRightSide);
    devices->CancelTouch(1);  // reported canceled, never as beginning
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), nullopt);
    EXPECT_TRUE(layer->Contains(kUp));
    Frame();
    EXPECT_EQ(Finger(1), nullptr);
    EXPECT_TRUE(layer->Contains(kUp));
}

TEST_F(TouchFingers, AFingerTheLayerNeverSawBeginMakesNothingUntilPutDownAgain) {
    SteerUp();
    Lift(0);
    Frame(2);
    // A finger already on the screen when a fresh layer starts.
    engine::DestroyNow(layer->gameObject());  // the stick goes with it
    Down(7, kRightSide);
    Frame();
    MakeLayer();
    Move(7, kRightSide + engine::Vector2{0, 200});
    Frame(40);
    ASSERT_NE(Finger(7), nullptr);
    EXPECT_FALSE(Finger(7)->touchStarted);
    EXPECT_TRUE(HeldArrows().empty());
    EXPECT_EQ(Status(GameKeyTypes::Tap), nullopt);
    Lift(7);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::Tap), nullopt);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), nullopt);
    Tap(7);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), S::UP);
}

TEST_F(TouchFingers, AnyFingerIdWorks) {
    Tap(-3);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), S::UP);
    Tap(1 << 30, kRightSide);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), S::UP);
}

TEST_F(TouchFingers, AFingerDownAcrossASceneLoadIsForgottenUntilLifted) {
    Down(0);
    Frame();
    Frame(40);
    Move(0, kStart + engine::Vector2{0, 80});  // a running hold goes on while the finger steers
    Frame();
    ASSERT_EQ(Status(GameKeyTypes::HoldTouch), S::HOLD);
    ASSERT_TRUE(layer->Contains(kUp));
    auto scene = engine::SceneData::Parse(R"({"name": "stage", "objects": []})", "stage.json");
    engine::SceneManager::LoadSceneData(scene, 3, engine::LoadSceneMode::Single);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::UP);
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::UP);  // no key stays held into the new scene
    EXPECT_FALSE(Finger(0)->touchStarted);
    EXPECT_TRUE(stick->touchPointers.empty());
    EXPECT_EQ(engine::Application::sleepTimeout(), -1);  // never dims in a stage
    Frame(40);
    EXPECT_TRUE(HeldArrows().empty());
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), nullopt);
    Lift(0);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::Tap), nullopt);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), nullopt);
}

}  // namespace
}  // namespace tavlin::test
