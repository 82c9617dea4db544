// Taps, holds at each threshold, double taps and the one-step lifetime of what the touch layer
// makes, under scripted fingers.
#include <gtest/gtest.h>

#include "tests/game/input/touch_fixture.h"
#include "tests/param_names.h"

namespace tavlin::test {
namespace {

using ::test_params::PrintTo;

using S = MobileGameKeyStatus;
using std::nullopt;

// Scripts fingers and the mouse against a MobileInput layer and checks which gesture states and
// keys it holds after a step. A test changes the scripted device, calls Frame so the layer can
// read it, then asks Status or Contains; a change without a Frame after it has not reached the
// layer. Time is counted in steps of 1/128 s unless a test passes its own, so thresholds are hit
// on known step numbers. Most results live for one step only, so the order of Frame calls and
// checks is part of what is tested.
class TouchGestures : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        MakeLayer();
    }
};

// The action comes with the release, not with the press, and only because no hold has begun: 4
// steps are about 0.03 s. Both UP states are gone one step later, so a reader has to poll in every
// step.
TEST_F(TouchGestures, AQuickTapPressesTapAndActsOnRelease) {
    Down(0);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::DOWN);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), nullopt);
    Frame(3);
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::DOWN);  // DOWN stays until the tap becomes a hold
    Lift(0);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::UP);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), S::UP);
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), nullopt);
    EXPECT_EQ(layer->lastTapPosition, kStart);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::Tap), nullopt);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), nullopt);
}

// One length of a motionless press: the two states expected while the finger is still down, and
// whether letting go still counts as a tap.
struct HoldCase {
    const char* name;
    int stillSteps;  // steps after the one the finger went down in
    std::optional<S> tap;
    std::optional<S> holdTouch;
    bool longHold;
    bool tapActionOnRelease;
};

class StillHold : public TouchGestures, public ::testing::WithParamInterface<HoldCase> {};

// The step that sees the finger go down adds no hold time, so stillSteps alone gives the time
// held: 32 steps are 32/128 = 0.25 s.
TEST_P(StillHold, StatesWhileHeldAndOnRelease) {
    const HoldCase& c = GetParam();
    Down(0);
    Frame();
    Frame(c.stillSteps);
    EXPECT_EQ(Status(GameKeyTypes::Tap), c.tap);
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), c.holdTouch);
    EXPECT_EQ(layer->isInputHold, c.holdTouch.has_value());
    EXPECT_EQ(layer->isInputLongHold, c.longHold);

    Lift(0);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::UP);
    // HoldTouch is released only if it had begun. After 31 steps Tap already holds but HoldTouch
    // never started, so it stays empty here, and the action is lost all the same.
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), c.holdTouch ? std::optional(S::UP) : nullopt);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), c.tapActionOnRelease ? std::optional(S::UP) : nullopt);
    EXPECT_FALSE(layer->isInputHold);
    EXPECT_FALSE(layer->isInputLongHold);

    // One more step must clear the UP states, whichever of them the release made.
    Frame();
    for (GameKeyTypes k : {GameKeyTypes::Tap, GameKeyTypes::HoldTouch, GameKeyTypes::TapMobileAction})
        EXPECT_EQ(Status(k), nullopt);
}

// The cases sit in pairs on either side of a threshold: 30 steps are 0.234 s and 31 are 0.242 s,
// around 0.24 s; 383 are 2.992 s and 384 are exactly 3 s. HoldTouch is DOWN for step 32 alone and
// HOLD from step 33. A change to kDt would move all of these numbers.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, StillHold,
    ::testing::Values(HoldCase{"StillATapBefore024", 30, S::DOWN, nullopt, false, true},
                      HoldCase{"TapHoldsFrom024", 31, S::HOLD, nullopt, false, false},
                      HoldCase{"HoldTouchDownAt025", 32, S::HOLD, S::DOWN, false, false},
                      HoldCase{"HoldTouchHoldsAfter025", 33, S::HOLD, S::HOLD, false, false},
                      HoldCase{"NoLongHoldBefore3s", 383, S::HOLD, S::HOLD, false, false},
                      HoldCase{"LongHoldAt3s", 384, S::HOLD, S::HOLD, true, false}),
    [](const auto& info) { return info.param.name; });

// Two clocks run here. Tap counts the time pressed wherever the finger is, while HoldTouch counts
// only time spent near the starting point.
TEST_F(TouchGestures, MovingAwayStopsTheHoldClockUntilAHoldRuns) {
    Down(0);
    Frame();
    Move(0, kStart + engine::Vector2{30, 0});  // 25 pixels or more: not standing still
    Frame(40);
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), nullopt);
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::HOLD);  // pressed long enough all the same
    Move(0, kStart);
    // The 40 steps spent 30 pixels away gave HoldTouch nothing, so it needs the full 32 steps
    // (0.25 s) after the finger returns.
    Frame(32);
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::DOWN);
    Move(0, kStart + engine::Vector2{200, 0});  // a running hold no longer minds the distance
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::HOLD);
    Lift(0);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), nullopt);
}

// Each flick is down for two steps, far too short for a hold, so its release acts. Its 200 pixels
// of travel rule it out as half of a double tap, even though the second release follows the first
// within a few steps.
TEST_F(TouchGestures, AQuickFlickActsButIsNoDoubleTap) {
    Tap(0, kStart, {200, 0});
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), S::UP);
    Tap(0, kStart, {200, 0});
    EXPECT_FALSE(layer->Contains(kZ));
}

// One pair of taps. The wanders are the pixels each finger moves sideways before it lifts; 0 skips
// the move and its step.
struct DoubleTapCase {
    const char* name;
    int gapFrames;  // between the two releases, at 1/32 s
    float firstWander;
    float secondWander;
    bool doubleTap;
};

class DoubleTap : public TouchGestures, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTap, SecondQualifyingReleaseWithinASecondMakesZForOneStep) {
    const DoubleTapCase& c = GetParam();
    constexpr float kSlowDt = 1.f / 32;
    Tap(0, kStart, {c.firstWander, 0});
    EXPECT_FALSE(layer->Contains(kZ));
    // For a gap of 29 this waits 27 steps; the down and lift steps make it 29/32 = 0.906 s between
    // releases. A gap of 36 gives 1.125 s, past the limit. A wandering second tap takes one step
    // more, which at a gap of 10 is still well inside the second.
    Frame(c.gapFrames - 2, kSlowDt);  // the second tap's own down step and lift step close the gap
    Down(0);
    Frame(1, kSlowDt);
    if (c.secondWander != 0) {
        Move(0, kStart + engine::Vector2{c.secondWander, 0});
        Frame(1, kSlowDt);
    }
    Lift(0);
    Frame(1, kSlowDt);
    EXPECT_EQ(layer->Contains(kZ), c.doubleTap);
    Frame();
    EXPECT_FALSE(layer->Contains(kZ));
}

// Either tap wandering 30 pixels spoils the pair, while 20 pixels in both is still accepted, in
// line with the 25-pixel limit for standing still.
INSTANTIATE_TEST_SUITE_P(Window, DoubleTap,
                         ::testing::Values(DoubleTapCase{"InsideTheSecond", 29, 0, 0, true},
                                           DoubleTapCase{"AfterTheSecond", 36, 0, 0, false},
                                           DoubleTapCase{"FirstTapWandered", 10, 30, 0, false},
                                           DoubleTapCase{"SecondTapWandered", 10, 0, 30, false},
                                           DoubleTapCase{"WithinTheStandStillDistance", 10, 20, 20, true}),
                         [](const auto& info) { return info.param.name; });

// The second release comes about 1.14 s after the first, too late for a pair, but it takes over as
// the start of a new window. The third follows it by about 0.33 s and makes Z; measured from the
// first tap it would be far too late.
TEST_F(TouchGestures, ALateSecondTapOpensANewWindow) {
    Tap(0);
    Frame(36, 1.f / 32);
    Tap(0);
    EXPECT_FALSE(layer->Contains(kZ));
    Frame(10, 1.f / 32);
    Tap(0);
    EXPECT_TRUE(layer->Contains(kZ));
}

// Where a touch begins decides for its whole life: sliding out of the excluded region later does
// not start it.
TEST_F(TouchGestures, ATouchThatBeginsInAnExclusionAreaNeverStarts) {
    // An overlay canvas with a 200 x 200 button region in the middle of the 1920 x 1080 screen.
    engine::GameObject* canvasObject = engine::GameObject::Create("TouchCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* area = engine::GameObject::Create("ButtonArea");
    area->transform()->SetParent(canvasObject->transform(), false);
    area->transform()->SetSizeDelta({200, 200});
    layer->touchAreas.emplace_back(area->transform());
    constexpr engine::Vector2 kOnButton{960, 540};

    // TouchInArea answers whether play may use the point, so it is false on the button and true
    // beside it.
    EXPECT_FALSE(layer->TouchInArea(kOnButton));
    EXPECT_TRUE(layer->TouchInArea({100, 100}));
    Down(0, kOnButton);
    Frame();
    Move(0, {100, 100});  // slides into the play area
    Frame(40);
    Lift(0);
    Frame();
    for (GameKeyTypes k : {GameKeyTypes::Tap, GameKeyTypes::HoldTouch, GameKeyTypes::TapMobileAction})
        EXPECT_EQ(Status(k), nullopt);
    EXPECT_TRUE(HeldArrows().empty());

    area->SetActive(false);  // an inactive area excludes nothing
    EXPECT_TRUE(layer->TouchInArea(kOnButton));
    Tap(0, kOnButton);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), S::UP);
}

// The mouse button goes through the same thresholds as a finger: 32 steps after the press give
// HoldTouch DOWN, and its release then makes no action.
TEST_F(TouchGestures, TheMouseActsAsOneFingerOffMobile) {
    engine::Application::SetMobilePlatform(false);
    devices->SetPointer(kStart);
    devices->SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::DOWN);
    Frame(32);
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::HOLD);
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::DOWN);
    devices->SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::Tap), S::UP);
    EXPECT_EQ(Status(GameKeyTypes::HoldTouch), S::UP);
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), nullopt);  // a hold was running
    devices->SetMouseButton(0, true);
    Frame();
    devices->SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::TapMobileAction), S::UP);
}

// --- One-step lifetimes: the poll sees each exactly once, whichever Update runs first. ----------

class OneStepLifetime : public TouchTest, public ::testing::WithParamInterface<bool> {};

// The probe is created before or after the layer to swap the order of their updates. Counting
// polls over spare frames catches both a state that is cleared before it is read and one that is
// read twice.
TEST_P(OneStepLifetime, ThePollSeesEachOneStepThingExactlyOnce) {
    constexpr int kObjectKey = 101;
    bool probeFirst = GetParam();
    TouchProbe* probe = nullptr;
    if (probeFirst) probe = MakeProbe({kZ, kRight, kObjectKey, kEscape});
    MakeLayer();
    if (!probeFirst) probe = MakeProbe({kZ, kRight, kObjectKey, kEscape});

    Tap(0);
    Frame(2);
    Tap(0);  // a double tap
    Frame(2);
    EXPECT_EQ(probe->Polls(GameKeyTypes::Tap, S::UP), 2);
    EXPECT_EQ(probe->Polls(GameKeyTypes::TapMobileAction, S::UP), 2);
    EXPECT_EQ(probe->keyPolls[kZ], 1);

    Down(1);  // a one-step swipe
    Frame();
    Move(1, kStart + engine::Vector2{60, 0});
    Frame();
    Lift(1);
    Frame(2);
    EXPECT_EQ(probe->keyPolls[kRight], 1);

    // From outside the touch step: a one-step key, the hold-object key, an on-screen Escape.
    layer->OneTimeAdd(kObjectKey);
    Frame(3);
    EXPECT_EQ(probe->keyPolls[kObjectKey], 1);
    layer->SetHoldObjectTouchStatus(true);
    Frame();
    layer->SetHoldObjectTouchStatus(false);
    Frame(2);
    // DOWN only has to be seen at least once, but the release must reach the poll exactly once in
    // either order.
    EXPECT_GE(probe->Polls(GameKeyTypes::HoldObjectTouch, S::DOWN), 1);
    EXPECT_EQ(probe->Polls(GameKeyTypes::HoldObjectTouch, S::UP), 1);
    layer->PressKeyCode(kEscape);
    Frame(4);  // held down all along
    // Escape reaches only one poll although it is held for 4 frames, unlike an ordinary virtual
    // key, which is reported for as long as it is held.
    EXPECT_EQ(probe->keyPolls[kEscape], 1);
    layer->ReleaseKeyCode(kEscape);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, OneStepLifetime, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PollFirst" : "TouchStepFirst"; });

// The state moves on with the calls: true gives DOWN, true again gives HOLD, false gives UP, and
// one step later it is gone.
TEST_F(TouchGestures, HoldObjectTouchFollowsTheHoldRules) {
    layer->SetHoldObjectTouchStatus(true);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldObjectTouch), S::DOWN);
    layer->SetHoldObjectTouchStatus(true);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldObjectTouch), S::HOLD);
    layer->SetHoldObjectTouchStatus(false);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldObjectTouch), S::UP);
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldObjectTouch), nullopt);
    layer->SetHoldObjectTouchStatus(false);  // not held: nothing to release
    Frame();
    EXPECT_EQ(Status(GameKeyTypes::HoldObjectTouch), nullopt);
}

// The count of 3 is one held 'a' plus two entries for 'b'. Clear empties both kinds.
TEST_F(TouchGestures, VirtualKeyListsCountAndClear) {
    layer->PressKeyCode('a');
    layer->PressKeyCode('a');  // held once
    layer->OneTimeAdd('b');
    layer->OneTimeAdd('b');    // one-step keys may repeat
    Frame();
    EXPECT_TRUE(layer->Contains('a'));
    EXPECT_TRUE(layer->Contains('b'));
    EXPECT_EQ(layer->Count(), 3);
    layer->ReleaseKeyCode('c');  // not held: nothing
    layer->Clear();
    EXPECT_EQ(layer->Count(), 0);
    EXPECT_FALSE(layer->Contains('a'));
}

}  // namespace
}  // namespace tavlin::test
