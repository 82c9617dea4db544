// The swipe stick: the 50-pixel threshold, one or several directions, the floating anchor, and
// the arrows and announcements the touch layer makes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/input/touch_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

using ::test_params::PrintTo;

// Drives the swipe stick, first through the touch layer and then directly, and checks the
// directions that come out. With the layer, a scripted finger moves, Frame lets the layer pass it
// to the stick, and the arrows show up both in OnKeyDownEvent and as held keys. Without it, a
// pointer gets its anchor from SetPointerRootPosition, UpdatePointer reports directions against
// that anchor, and ResetPointer drops it. Distances are in pixels from the anchor, which can move
// during a swipe.
struct SwipeCase {
    const char* name;
    std::vector<engine::Vector2> path;  // the finger's offsets from where it went down, one per step
    bool multiDirection;
    std::vector<int> arrows;  // announced in the last step, in order, and held for it
};

class Swipe : public TouchTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, LastStepArrows) {
    const SwipeCase& c = GetParam();
    MakeLayer();
    layer->IsMultiDirection = c.multiDirection;
    std::vector<int> announced;
    layer->OnKeyDownEvent.Subscribe([&](int key) { announced.push_back(key); });
    Down(0);
    Frame();
    for (engine::Vector2 offset : c.path) {
        // Cleared before every move, so that only the last step's announcements are compared.
        announced.clear();
        Move(0, kStart + offset);
        Frame();
    }
    EXPECT_EQ(announced, c.arrows);
    std::vector<int> held = HeldArrows();
    std::vector<int> expected = c.arrows;
    // The announcement order was checked above. HeldArrows lists keys in its own fixed order, so
    // both lists are sorted before they are compared.
    std::sort(held.begin(), held.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(held, expected);
}

// With one direction the longer axis wins, and 60 against 60 has no winner. Turning back from 120
// to 50 moves the anchor to 50, so nothing is reported there, and -10 is then 60 pixels to its
// left. Steps to 30, 45 and 55 leave the anchor at 0, so the last one passes 50.
INSTANTIATE_TEST_SUITE_P(
    Directions, Swipe,
    ::testing::Values(SwipeCase{"Under50Pixels", {{40, 0}}, false, {}},
                      SwipeCase{"Over50Pixels", {{60, 0}}, false, {kRight}},
                      SwipeCase{"DownwardsAndLeftwards", {{-10, -80}}, false, {kDown}},
                      SwipeCase{"DominantAxisOnly", {{60, 70}}, false, {kUp}},
                      SwipeCase{"BothAxesVerticalFirst", {{60, 70}}, true, {kUp, kRight}},
                      SwipeCase{"EqualAxesReportNothing", {{60, 60}}, false, {}},
                      SwipeCase{"EqualAxesWithMultiDirection", {{-60, -60}}, true, {kDown, kLeft}},
                      SwipeCase{"TurningBackReanchors", {{120, 0}, {50, 0}}, false, {}},
                      SwipeCase{"ThenFiftyPixelsTheOtherWay", {{120, 0}, {50, 0}, {-10, 0}}, false, {kLeft}},
                      SwipeCase{"SmallStepsKeepTheAnchor", {{30, 0}, {45, 0}, {55, 0}}, false, {kRight}}),
    [](const auto& info) { return info.param.name; });

// The arrow is held in all 11 steps, yet announced only three times: repeats are paced by elapsed
// time, not by steps.
TEST_F(TouchTest, PushingOneWayRepeatsTheAnnouncementAndHoldsTheArrowEachStep) {
    MakeLayer();
    int announcements = 0;
    layer->OnKeyDownEvent.Subscribe([&](int key) { announcements += key == kRight; });
    Down(0);
    Frame(1, 1.f / 32);
    Move(0, kStart + engine::Vector2{80, 0});
    // Counted from the announcement, the time passes 0.1 s in the fifth step after it.
    for (int step = 0; step < 11; ++step) {
        Frame(1, 1.f / 32);
        EXPECT_TRUE(layer->Contains(kRight)) << step;
    }
    EXPECT_EQ(announcements, 3);
    Lift(0);
    Frame();
    EXPECT_FALSE(layer->Contains(kRight));
}

// The layer's stick pointer stays null here, and the layer must cope: no arrows come, but the tap
// is still tracked through to its release.
TEST_F(TouchTest, WithoutAStickSwipesMakeNoArrows) {
    MakeLayer(false);
    Down(0);
    Frame();
    Move(0, kStart + engine::Vector2{200, 0});
    Frame();
    EXPECT_TRUE(HeldArrows().empty());
    Lift(0);
    Frame();
    EXPECT_EQ(layer->activeMobileGameKeys.StatusOf(GameKeyTypes::Tap), MobileGameKeyStatus::UP);
}

// The stick on its own.
class Stick : public TouchTest {
protected:
    // No layer is made here, so the tests themselves set, update and reset the pointers.
    void SetUp() override {
        TouchTest::SetUp();
        stick = engine::GameObject::Create("Stick")->AddComponent<MobileJoystick>();
        stick->InputAxisEvent.Subscribe([this](InputDirection d) { reported.push_back(d); });
    }
    std::vector<InputDirection> reported;
};

// Pointer 3 moves 70 pixels and reports Right. Pointer 4 was never given an anchor, so its update
// leaves deltaMove alone and currentPointer() null, which callers must expect.
TEST_F(Stick, AnUnknownPointerReportsNothingAndKeepsTheLastDisplacement) {
    stick->SetPointerRootPosition({100, 100}, 3);
    stick->UpdatePointer({170, 100}, 3);
    ASSERT_EQ(reported, std::vector{InputDirection::Right});
    engine::Vector3 delta = stick->deltaMove;
    reported.clear();
    stick->UpdatePointer({900, 900}, 4);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(stick->deltaMove, delta);
    EXPECT_EQ(stick->currentPointer(), nullptr);
}

// The base is centred on the newest finger: half its 100-pixel size comes off, so 200 becomes 150
// and 800 becomes 750. Finger 0 still reports Up from its own anchor at (200, 200); measured from
// finger 1's it would be far to the left.
TEST_F(Stick, ASecondFingerMovesTheBaseAndTheFirstKeepsReporting) {
    engine::GameObject* base = engine::GameObject::Create("Base");
    base->transform()->SetSizeDelta({100, 100});
    stick->pointerRoot = base->transform();
    stick->SetPointerRootPosition({200, 200}, 0);
    EXPECT_EQ(base->transform()->anchoredPosition(), (engine::Vector2{150, 150}));
    stick->SetPointerRootPosition({800, 300}, 1);
    EXPECT_EQ(base->transform()->anchoredPosition(), (engine::Vector2{750, 250}));
    stick->UpdatePointer({200, 300}, 0);
    EXPECT_EQ(reported, std::vector{InputDirection::Up});
    stick->ResetPointer(1);
    reported.clear();
    stick->UpdatePointer({200, 310}, 0);
    EXPECT_EQ(reported, std::vector{InputDirection::Up});
    EXPECT_EQ(stick->touchPointers.size(), 1u);
}

// A second start with the same id replaces the entry instead of adding one. From the new anchor
// the last move is only 10 pixels; from the old one it would be 310 and report Right.
TEST_F(Stick, AFingerStartingAgainReplacesItsOldAnchor) {
    stick->SetPointerRootPosition({100, 100}, 0);
    stick->UpdatePointer({400, 100}, 0);  // far right of the old anchor
    stick->SetPointerRootPosition({400, 100}, 0);  // its end went unseen
    reported.clear();
    stick->UpdatePointer({410, 100}, 0);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(stick->touchPointers.size(), 1u);
}

}  // namespace
}  // namespace tavlin::test
