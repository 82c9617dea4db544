/*
 * Exercises the stateless helpers for back input, arrays, tolerances, curves, searches, component
 * copies, routines and debug lines. Pure helpers run as plain or parameterised tests, while those
 * that need objects, devices or frames use the root fixture. Routines are started on a host
 * component and advanced by stepping frames, with a counter or a sprite colour read between steps.
 * Whether a root exists matters: some tests make one first, and one test depends on starting
 * without it.
 */
#include "game/core/util.h"

#include <gtest/gtest.h>

#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/test_input_backend.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_object_extensions.h"
#include "game/tavlin_game.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/core/root_fixture.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;

class UtilTest : public test::RootTest {};

// --- Back button ----------------------------------------------------------------------------

constexpr int kXbox = 0, kPS = 1, kSteam = 2, kNoPad = 3;

// The input is a plain snapshot, so the rule is tested without devices. Members a case does not
// name keep the defaults of BackInput.
struct BackCase {
    const char* name;
    Util::BackInput in;
    bool expected;
};

class Back : public ::testing::TestWithParam<BackCase> {};

TEST_P(Back, CountsTheInputsOfThePadFamily) { EXPECT_EQ(Util::IsBackClicked(GetParam().in), GetParam().expected); }

// Each family listens to its own buttons: Xbox to Cancel or button 13, PS to Cancel_PS or to B_PS
// when B is not down too. Steam and no pad leave only Escape. Without an input manager the pad
// type is ignored and Cancel counts. The special action needs a manager, a mobile platform and a
// pad in use instead of the touch layer.
INSTANTIATE_TEST_SUITE_P(
    PadFamilies, Back,
    ::testing::Values(
        BackCase{"EscapeAlways", {.escapeDown = true, .haveInputManager = true, .padType = kSteam}, true},
        BackCase{"XboxCancel", {.haveInputManager = true, .padType = kXbox, .cancelDown = true}, true},
        BackCase{"XboxButton13", {.haveInputManager = true, .padType = kXbox, .joystickButton13Down = true}, true},
        BackCase{"XboxIgnoresCancelPS", {.haveInputManager = true, .padType = kXbox, .cancelPSDown = true}, false},
        BackCase{"PSIgnoresCancel", {.haveInputManager = true, .padType = kPS, .cancelDown = true}, false},
        BackCase{"PSCancelPS", {.haveInputManager = true, .padType = kPS, .cancelPSDown = true}, true},
        BackCase{"PSBAlone", {.haveInputManager = true, .padType = kPS, .bPSDown = true}, true},
        BackCase{"PSBWithB", {.haveInputManager = true, .padType = kPS, .bPSDown = true, .bDown = true}, false},
        BackCase{"SteamNothingButEscape",
                 {.haveInputManager = true, .padType = kSteam, .cancelDown = true, .cancelPSDown = true}, false},
        BackCase{"NoPadOnlyEscape",
                 {.haveInputManager = true, .padType = kNoPad, .cancelDown = true, .joystickButton13Down = true,
                  .bPSDown = true},
                 false},
        BackCase{"NoRootCancelCounts", {.haveInputManager = false, .cancelDown = true}, true},
        BackCase{"NoRootNoPhoneSpecial",
                 {.haveInputManager = false, .mobilePlatform = true, .usingMobile = false, .specialActionDown = true},
                 false},
        BackCase{"NoRootNoPSButtons", {.haveInputManager = false, .padType = kPS, .cancelPSDown = true}, false},
        BackCase{"PhoneWithXboxPadSpecialAction",
                 {.haveInputManager = true, .padType = kXbox, .mobilePlatform = true, .usingMobile = false,
                  .specialActionDown = true},
                 true},
        BackCase{"PhoneOnTheTouchLayerSpecialActionIgnored",
                 {.haveInputManager = true, .padType = kXbox, .mobilePlatform = true, .usingMobile = true,
                  .specialActionDown = true},
                 false},
        BackCase{"DesktopSpecialActionIgnored",
                 {.haveInputManager = true, .padType = kXbox, .usingMobile = false, .specialActionDown = true},
                 false}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// Through the devices and the shipped button table: "Cancel" and "B" are pad button 1,
// "Cancel_PS" and "B_PS" button 2.
TEST_F(UtilTest, ReadsThePadFamilyFromTheInputManager) {
    using engine::Input;
    // The lambda below writes the pad type into this root's input manager, so the root has to
    // exist first.
    TavlinGame* root = MakeReadyRoot();
    ASSERT_TRUE(Input::LoadAxes(std::string(TAVLIN_SOURCE_DIR) + "/data/input.json"));
    auto backend = std::make_unique<engine::TestInputBackend>();
    // Ownership moves to Input in the next line; the raw pointer stays behind to drive the
    // devices.
    engine::TestInputBackend* devices = backend.get();
    Input::SetBackend(std::move(backend));
    devices->ConnectPad(0, "Pad");
    // Makes one full press and release. The answer is read between the two updates, because a
    // click counts only in the frame the button goes down, and the second update lets the next
    // call start from a released button.
    auto pressed = [&](InputManager::JoystickType type, int button) {
        root->inputManager()->currentJoystickType = type;
        devices->SetPadButton(0, button, true);
        Input::Update(0.1f);
        bool back = Util::IsBackClicked();
        devices->SetPadButton(0, button, false);
        Input::Update(0.1f);
        return back;
    };
    using Type = InputManager::JoystickType;
    EXPECT_TRUE(pressed(Type::XBOX, 1));
    EXPECT_FALSE(pressed(Type::PS, 1));
    EXPECT_TRUE(pressed(Type::PS, 2));
    EXPECT_FALSE(pressed(Type::STEAM, 2));
    EXPECT_FALSE(pressed(Type::NONE, 1));
    devices->SetKey(engine::KeyCode::Escape, true);
    Input::Update(0.1f);
    EXPECT_TRUE(Util::IsBackClicked());
    // Escape is still held here; only the frame has moved on.
    Input::Update(0.1f);
    EXPECT_FALSE(Util::IsBackClicked()) << "only in the frame it goes down";
    // Input is reached through static calls, so the test devices and axes must not stay for the
    // next test.
    Input::Reset();
}

// --- Arrays ---------------------------------------------------------------------------------

struct ArrayCase {
    // Shared by the insert and remove suites; the insert suite puts in the value 9 each time.
    const char* name;
    std::vector<int> in;
    int index;
    std::vector<int> expected;
};

class Insert : public ::testing::TestWithParam<ArrayCase> {};
TEST_P(Insert, Inserts) { EXPECT_EQ(Util::InsertAtIndex(GetParam().in, 9, GetParam().index), GetParam().expected); }
// A negative index changes nothing, but one past the end is treated as an append: index 3 on {1,
// 2} gives {1, 2, 9}.
INSTANTIATE_TEST_SUITE_P(Indexes, Insert,
                         ::testing::Values(ArrayCase{"Negative", {1, 2}, -1, {1, 2}},
                                           ArrayCase{"NegativeOnEmpty", {}, -1, {}},
                                           ArrayCase{"EmptyAtZero", {}, 0, {9}},
                                           ArrayCase{"EmptyAbove", {}, 5, {9}},
                                           ArrayCase{"Front", {1, 2}, 0, {9, 1, 2}},
                                           ArrayCase{"Middle", {1, 2}, 1, {1, 9, 2}},
                                           ArrayCase{"AtLength", {1, 2}, 2, {1, 2, 9}},
                                           ArrayCase{"AboveLength", {1, 2}, 3, {1, 2, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Remove : public ::testing::TestWithParam<ArrayCase> {};
TEST_P(Remove, Removes) { EXPECT_EQ(Util::RemoveAtIndex(GetParam().in, GetParam().index), GetParam().expected); }
// Unlike insertion, an index at the length is not clamped: 3 on three elements returns them
// untouched.
INSTANTIATE_TEST_SUITE_P(Indexes, Remove,
                         ::testing::Values(ArrayCase{"Negative", {1, 2, 3}, -1, {1, 2, 3}},
                                           ArrayCase{"AtLength", {1, 2, 3}, 3, {1, 2, 3}},
                                           ArrayCase{"Last", {1, 2, 3}, 2, {1, 2}},
                                           ArrayCase{"First", {1, 2, 3}, 0, {2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UtilArrays, SlicesIncludeBothEnds) {
    std::vector<int> a{1, 2, 3, 4};
    EXPECT_EQ(Util::SliceArray(a, 1, 2), (std::vector<int>{2, 3}));
    // Without an end index the slice runs to the last element.
    EXPECT_EQ(Util::SliceArray(a, 2), (std::vector<int>{3, 4}));
    // A start behind the end returns the whole input, as does an end outside the array. The
    // capture begins after this call, so the error checked below comes from the range 1 to 9.
    EXPECT_EQ(Util::SliceArray(a, 3, 1), a);
    LogCapture log;
    EXPECT_EQ(Util::SliceArray(a, 1, 9), a);
    EXPECT_TRUE(log.Contains(LogType::Error, "SliceArray"));
}

TEST(UtilArrays, PicksAndLastElements) {
    std::vector<int> one{7};
    EXPECT_EQ(Util::GetRandomElement(one), 7);
    std::vector<int> three{0, 1, 2};
    std::set<int> seen;
    // With uniform picks the chance that 200 draws miss one of three values is below 1e-34, so the
    // test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) seen.insert(Util::GetRandomElement(three));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    std::vector<GameplayAction*> none;
    // An empty array yields the empty value of its element type: nullptr for pointers here, 0 for
    // the int array that is absent below.
    EXPECT_EQ(Util::GetRandomElement(none), nullptr);
    EXPECT_EQ(Util::AtLastIndex(three), 2);
    EXPECT_EQ(Util::AtLastIndex(none), nullptr);
    const std::vector<int>* absent = nullptr;
    EXPECT_EQ(Util::AtLastIndex(absent), 0);
    EXPECT_TRUE(Util::NotNulls(std::vector<int*>{&one[0]}));
    EXPECT_FALSE(Util::NotNulls(std::vector<int*>{&one[0], nullptr}));
}

TEST(UtilArrays, EnqueuesInOrderAndOnlyIntoAQueue) {
    std::queue<int> q;
    q.push(0);
    Util::EnqueueRange(&q, std::vector<int>{1, 2});
    Util::EnqueueRange(&q, std::vector<int>{});
    // A null queue is accepted and the values are dropped, so the size below counts only 0, 1 and
    // 2.
    Util::EnqueueRange(static_cast<std::queue<int>*>(nullptr), std::vector<int>{3});
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q.front(), 0);
    EXPECT_EQ(q.back(), 2);
}

TEST(UtilNumbers, ThresholdsAreStrict) {
    // The points are exactly 5 apart (a 3-4-5 triangle), and a distance equal to the threshold is
    // not below it.
    EXPECT_FALSE(Util::AlmostSame(engine::Vector2{0, 0}, engine::Vector2{3, 4}, 5));
    EXPECT_TRUE(Util::AlmostSame(engine::Vector2{0, 0}, engine::Vector2{3, 4}, 5.001f));
    EXPECT_TRUE(Util::AlmostSame(engine::Vector3{1, 2, 3}, engine::Vector3{1, 2, 3}));
    EXPECT_FALSE(Util::AlmostSame(engine::Vector3{1, 2, 3}, engine::Vector3{1, 2, 3.001f}));
    EXPECT_FALSE(Util::AlmostSame(engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 1e-7f}));  // a real gap near 0
    // An empty optional keeps the component, so only y is replaced here.
    EXPECT_EQ(Util::WithChange({1, 2, 3}, std::nullopt, 5.f), (engine::Vector3{1, 5, 3}));
    // The distance has no sign: 2 to -3 is 5, whichever comes first.
    EXPECT_EQ(Util::DistanceTo(2, -3), 5);
}

TEST_F(UtilTest, OverlapIsTheShareOfTheFirstWidthWhileTheyTouch) {
    auto box = [](const char* name, float x, float width) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition({x, 0, 0});
        auto* b = o->AddComponent<engine::BoxCollider2D>();
        b->SetSize({width, 1});
        return b;
    };
    engine::BoxCollider2D* one = box("One", 0, 2);
    // Zero gravity keeps this box in place during the step, so the overlap below stays exact.
    one->gameObject()->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    engine::BoxCollider2D* two = box("Two", 1, 2);
    two->SetIsTrigger(true);  // overlaps without pushing
    engine::BoxCollider2D* far = box("Far", 10, 2);
    // Touching is known to the physics only after a step, so one has to run before the overlap is
    // asked for.
    Step(1, 0.02f);
    // The first box spans -1 to 1 and the second 0 to 2; they share 1 of the first one's width of
    // 2.
    EXPECT_FLOAT_EQ(Util::GetXPercentageOverlap(one, two), 0.5f);
    EXPECT_EQ(Util::GetXPercentageOverlap(one, far), 0);
    EXPECT_EQ(Util::GetXPercentageOverlap(one, nullptr), 0);
}

// --- Curves ---------------------------------------------------------------------------------

TEST(UtilCurves, KeysChangeOnlyInsideTheCurveAndToFreeTimes) {
    engine::AnimationCurve curve({engine::Keyframe(0, 1, 0.5f, 0.5f), engine::Keyframe(1, 2), engine::Keyframe(2, 3)});
    EXPECT_TRUE(Util::ChangeValueAt(curve, 0, 5));
    EXPECT_EQ(curve[0].value, 5);
    // Only the value is exchanged; the tangents of the key survive.
    EXPECT_EQ(curve[0].inTangent, 0.5f);
    EXPECT_FALSE(Util::ChangeValueAt(curve, 3, 5));
    EXPECT_FALSE(Util::ChangeValueAt(curve, -1, 5));
    // Kept to prove that a refused time change leaves the curve wholly untouched.
    engine::AnimationCurve before = curve;
    EXPECT_FALSE(Util::ChangeTimeAt(curve, 1, 2)) << "another key has that time";
    EXPECT_FALSE(Util::ChangeTimeAt(curve, 1, 1)) << "its own time";
    EXPECT_EQ(curve, before);
    EXPECT_TRUE(Util::ChangeTimeAt(curve, 1, 1.5f));
    EXPECT_EQ(curve[1].time, 1.5f);
    // A whole frame replaced: the curve keeps its keys in time order.
    EXPECT_TRUE(Util::ReplaceFrame(curve, 0, engine::Keyframe(3, 7, 1, 1)));
    // The keys stood at 0, 1.5 and 2; replacing the first by one at 3 gives 1.5, 2 and 3. The new
    // key is now at index 2, so an index from before the call must not be reused.
    EXPECT_EQ(curve[2].time, 3);
    EXPECT_EQ(curve[2].outTangent, 1);
    EXPECT_FALSE(Util::ReplaceFrame(curve, 3, engine::Keyframe(4, 4)));
    // The index comes first, then the value, then the array; an index outside returns the array
    // unchanged.
    EXPECT_EQ(Util::ReplaceAtIndex(1, 9, std::vector<int>{1, 2}), (std::vector<int>{1, 9}));
    EXPECT_EQ(Util::ReplaceAtIndex(2, 9, std::vector<int>{1, 2}), (std::vector<int>{1, 2}));
}

// --- Searches -------------------------------------------------------------------------------

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    return o;
}

TEST_F(UtilTest, FindsADirectChildBeforeADeeperOne) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = Child(root, "A");
    GameObject* deep = Child(a, "Target");
    GameObject* b = Child(root, "B");
    EXPECT_EQ(Util::FindInChidren(root->transform(), "Target"), deep->transform());
    // Added last, behind A and its subtree, yet it wins, because the children of a level are
    // compared before the search descends.
    GameObject* direct = Child(root, "Target");
    EXPECT_EQ(Util::FindInChidren(root->transform(), "Target"), direct->transform());
    // A level's own children come first, then the first child's subtree as a whole: A's
    // grandchild is found before B's child.
    Child(b, "Other");
    GameObject* underA = Child(Child(a, "A2"), "Other");
    // This match lies three levels below the root and B's child only two, so the search is not
    // ordered by depth.
    EXPECT_EQ(Util::FindInChidren(root->transform(), "Other"), underA->transform());
    EXPECT_EQ(Util::FindInChidren(root->transform(), "Nobody"), nullptr);
}

TEST_F(UtilTest, FindsComponentsOfTheSceneInactiveOnesOnRequest) {
    EnterScene(1);
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<GameplayAction>();
    GameObject* hidden = Child(root, "Hidden");
    hidden->AddComponent<GameplayAction>();
    hidden->SetActive(false);
    EXPECT_EQ(Util::FindObjectsInScene<GameplayAction>().size(), 1u);
    // Capturing starts after the first search, so both messages belong to the one that includes
    // inactive objects: one root object, two components.
    LogCapture log;
    EXPECT_EQ(Util::FindObjectsInScene<GameplayAction>(true).size(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Log, "Found 1 root gameObjects in scene scene"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Found 2  components of type GameplayAction"));
}

TEST_F(UtilTest, ListsOneEntryPerObjectOfTheSubtree) {
    GameObject* root = GameObject::Create("Root");
    auto* top = root->AddComponent<GameplayAction>();
    GameObject* a = Child(root, "A");
    auto* deep = Child(a, "Deep")->AddComponent<GameplayAction>();
    Child(root, "B")->SetActive(false);
    auto list = GameObjectExtensions::GetComponentsInChildrenRecur<GameplayAction>(root->transform(), false);
    // Parents come before their children: Root, A, Deep, B. Objects without the component give
    // nullptr and the inactive B has its entry too, so callers must check each element.
    EXPECT_EQ(list, (std::vector<GameplayAction*>{top, nullptr, deep, nullptr}));
}

TEST_F(UtilTest, CopiesAuthoredFieldsBetweenComponentsOfOneClassOnly) {
    auto* from = GameObject::Create("From")->AddComponent<GameplayAction>();
    from->tag = "door";
    from->timeUntilNextAction = 2;
    auto* to = GameObject::Create("To")->AddComponent<GameplayAction>();
    EXPECT_EQ(GameObjectExtensions::GetCopyOf(to, from), to);
    EXPECT_EQ(to->tag, "door");
    EXPECT_EQ(to->timeUntilNextAction, 2);
    auto* manager = GameObject::Create("M")->AddComponent<StageLoader>();
    // The target is passed as a plain Component, so the difference in class has to be noticed at
    // run time; the refusal is a null result.
    EXPECT_EQ(GameObjectExtensions::GetCopyOf(static_cast<engine::Component*>(to), manager), nullptr);
}

// --- Routines -------------------------------------------------------------------------------

struct Steps {
    // Routines write through a pointer to this, so it has to outlive them; the test reads it while
    // they are suspended.
    int count = 0;
};

// Counts before each wait, so the count reaches its final value one frame before the routine ends.
PausableRoutine CountFrames(Steps* steps, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++steps->count;
        co_await engine::WaitForNextFrame{};
    }
}

// The first count falls before the wait and the second after it, which shows on which side of the
// half second the routine stands.
PausableRoutine CountSeconds(Steps* steps) {
    ++steps->count;
    co_await engine::WaitForSeconds{0.5f};
    ++steps->count;
}

TEST_F(UtilTest, WrapInPauseHoldsTheInnerRoutineWhilePaused) {
    MakeReadyRoot();
    TavlinGame::gameplayPaused(false);
    auto* host = GameObject::Create("Host")->AddComponent<GameplayAction>();
    Steps steps;
    engine::RoutineHandle handle = host->StartRoutine(Util::WrapInPause(CountFrames(&steps, 10)));
    EXPECT_EQ(steps.count, 1) << "the first step runs at once";
    Step();
    EXPECT_EQ(steps.count, 2);
    TavlinGame::gameplayPaused(true);
    // Three frames pass so that a hold lasting just a single frame would be noticed.
    Step(3);
    EXPECT_EQ(steps.count, 2) << "no step while paused";
    TavlinGame::gameplayPaused(false);
    Step();
    EXPECT_EQ(steps.count, 3);
    // A pause that is over before the next step changes nothing.
    TavlinGame::gameplayPaused(true);
    TavlinGame::gameplayPaused(false);
    Step();
    EXPECT_EQ(steps.count, 4);
    // Six steps bring the count from 4 to 10 and a seventh lets the loop finish; the rest show
    // that nothing runs on.
    Step(10);
    EXPECT_EQ(steps.count, 10);
    EXPECT_FALSE(handle.running());
}

TEST_F(UtilTest, WrapInPauseWithoutARootRunsTheFirstStepThenWaitsForOne) {
    auto* host = GameObject::Create("Host")->AddComponent<GameplayAction>();
    Steps steps;
    host->StartRoutine(Util::WrapInPause(CountSeconds(&steps)));
    EXPECT_EQ(steps.count, 1);
    // No root exists yet, and the wrapper holds the routine just as it does during a pause.
    Step(30);
    EXPECT_EQ(steps.count, 1);
    MakeReadyRoot();
    TavlinGame::gameplayPaused(false);
    // The hold ended in the root's first frame; the half second counts from there.
    Step(1, 0.25f);
    EXPECT_EQ(steps.count, 1);
    // These steps add 0.75 s, enough for the half second with a frame to spare.
    Step(3, 0.25f);
    EXPECT_EQ(steps.count, 2);
}

TEST_F(UtilTest, FadesASpriteOverItsTimeWithoutSettingTheTargetAtTheEnd) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor({1, 0.5f, 0.25f, 1});
    auto* host = GameObject::Create("Host")->AddComponent<GameplayAction>();
    // The arguments are the target alpha 0 and a duration of one second.
    host->StartRoutine(Util::FadeSpriteTo(sprite, 0, 1));
    EXPECT_EQ(sprite->color().a, 1) << "the first frame only waits";
    std::vector<float> alphas;
    for (int i = 0; i < 6; ++i) {
        Step(1, 0.3f);
        alphas.push_back(sprite->color().a);
    }
    // Elapsed 0, 0.3, 0.6, 0.9 are set; 1.2 is past the time and ends the fade.
    ASSERT_EQ(alphas.size(), 6u);
    EXPECT_NEAR(alphas[0], 1, 1e-5);
    EXPECT_NEAR(alphas[1], 0.7f, 1e-5);
    EXPECT_NEAR(alphas[3], 0.1f, 1e-5);
    // The last alpha written is 0.1, not 0: how close the fade comes depends on the frame length,
    // so a caller that needs the exact target must set it afterwards.
    EXPECT_EQ(alphas[5], alphas[3]) << "the fade has ended";
    // Only the alpha is faded; the colour channels keep their values.
    EXPECT_EQ(sprite->color().r, 1);
    EXPECT_EQ(sprite->color().g, 0.5f);
}

TEST(UtilDebug, ACrossIsTwoCentredLines) {
    Util::Cross c = Util::DrawCross({1, 1, 0}, 2);
    // Each line reaches half its length to both sides: centre 1 and size 2 give 0 to 2.
    EXPECT_EQ(c.horizontal.from, (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(c.horizontal.to, (engine::Vector3{2, 1, 0}));
    EXPECT_EQ(c.vertical.from, (engine::Vector3{1, 0, 0}));
    // A third argument gives the vertical line its own length, so 4 ends at y 2 while the
    // horizontal one still uses 2.
    Util::Cross wide = Util::DrawCross({0, 0, 0}, 2, 4);
    EXPECT_EQ(wide.vertical.to, (engine::Vector3{0, 2, 0}));
}

}  // namespace
}  // namespace tavlin
