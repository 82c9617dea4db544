// The enemy senses: where the rectangles lie on each facing, what stops sight and hearing,
// and the events raised as children come and go (each before its list changes).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/register_engine.h"
#include "game/characters/animations.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace tavlin::test {
namespace {

using Type = InteractionEventArguments::EventType;

// Puts one guard at x 0 with two children parked far to its left. A test calls Watching to make
// the guard and start recording its events, then Place to move a child, and then runs a check
// directly. Each recorded event keeps the list size at the moment it was raised, which shows
// whether the list had changed yet.
class EnemySensesTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Ground();
        girl = Walker("Girl", CharacterType::girl, true);
        boy = Walker("Boy", CharacterType::boy);
        // Out of every guard's way until a test places them.
        girl->transform()->SetPosition({-30, 1, 0});
        boy->transform()->SetPosition({-32, 1, 0});
        Step(3);
        // The sight check does nothing while no child is controlled, so one must be set before a
        // test can expect sight events.
        CharacterControler::currentlyControlling(girl);
    }

    // Must come before Place and before any use of senses. The guard is stepped before the handler
    // is attached, so what it raises in those two frames isn't recorded.
    EnemyController* Watching(bool facingRight) {
        EnemyController* guard = Guard(0, facingRight);
        Step(2);
        senses = guard->senses.get();
        senses->OnSensesInteraction.Subscribe([this](engine::Object*, const InteractionEventArguments& a) {
            // An injected event can come without a target; its child is then recorded as null.
            CharacterControler* c = a.target ? a.target->GetComponent<CharacterControler>() : nullptr;
            // Sight events are measured against the seen list and all other types against the
            // heard list. A size of 0 with PlayerSpotted means that the child had not yet been
            // added.
            const auto& list = a.type == Type::PlayerSpotted || a.type == Type::LostVision ? senses->seenObjects
                                                                                           : senses->heardsObjects;
            events.push_back({a.type, c, list.size()});
        });
        return guard;
    }
    // Puts the child level with the senses, so a case is decided by x alone. It reads senses,
    // which is null until Watching has run.
    void Place(CharacterControler* c, float x) {
        const float y = senses->transform()->position().y;
        c->transform()->SetPosition({x, y, 0});
    }

    struct Seen {
        Type type;
        CharacterControler* child;
        size_t listSizeAtRaise;
    };
    std::vector<Seen> events;
    CharacterControler* girl = nullptr;
    CharacterControler* boy = nullptr;
    // Borrowed from the guard made last by Watching; it is valid as long as that guard is.
    EnemySenses* senses = nullptr;
};

// One look of a guard standing at 0, so childX and wallX are also distances from it. Without a
// wallTag no wall is built and wallX has no effect.
struct SightCase {
    const char* what;
    bool facingRight;
    bool lookingBack;
    float childX;
    const char* wallTag;  // none: nullptr
    float wallX;
    bool seen;
};

class EnemySight : public EnemySensesTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(EnemySight, RectanglesOnEachFacingAndTheBlockersInTheWay) {
    const SightCase& c = GetParam();
    if (c.wallTag) Wall(c.wallTag, {c.wallX, 1}, {0.2f, 3});
    // Gives the wall a frame in the world before the guard looks.
    Step();
    Watching(c.facingRight);
    // Set after the guard's own frames, and no frame follows before See, so the guard's animation
    // can't turn it back.
    senses->isLookingBack = c.lookingBack;
    Place(girl, c.childX);
    EXPECT_EQ(senses->See(*girl), c.seen) << c.what;
}

// Block and CrossBlock stop sight whichever side is looked at, Block even at 0.8. The one-sided
// tags stop a look towards their own side and beyond the nearer ranges: behind a CrossBlockRight
// the child at 5 is hidden, but at 2 or 0.8 still seen, and a guard looking left sees through it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemySight,
    ::testing::Values(SightCase{"ahead in range", true, false, 5, nullptr, 0, true},
                      SightCase{"beyond the range", true, false, 12, nullptr, 0, false},
                      SightCase{"behind", true, false, -5, nullptr, 0, false},
                      SightCase{"facing left sees the left", false, false, -5, nullptr, 0, true},
                      SightCase{"looking back mirrors the rectangle", true, true, -5, nullptr, 0, true},
                      SightCase{"looking back leaves the front", true, true, 5, nullptr, 0, false},
                      SightCase{"Block", true, false, 5, "Block", 2.5f, false},
                      SightCase{"Block even in the close range", true, false, 0.8f, "Block", 0.5f, false},
                      SightCase{"CrossBlock", true, false, 5, "CrossBlock", 2.5f, false},
                      SightCase{"CrossBlockRight looking right", true, false, 5, "CrossBlockRight", 4, false},
                      SightCase{"CrossBlockRight, child in the detect range", true, false, 2, "CrossBlockRight", 1.5f, true},
                      SightCase{"CrossBlockRight, child in the close range", true, false, 0.8f, "CrossBlockRight", 0.5f, true},
                      SightCase{"CrossBlockRight looking left", false, false, -5, "CrossBlockRight", -4, true},
                      SightCase{"CrossBlockLeft looking left", false, false, -5, "CrossBlockLeft", -4, false},
                      SightCase{"CrossBlockLeft looking right", true, false, 5, "CrossBlockLeft", 4, true}));

TEST_F(EnemySensesTest, HidingAndImmuneChildrenAreNeverSeenButTheImmuneIsHeard) {
    Watching(true);
    Place(girl, 3);
    // She walks within both rectangles, so the immunity alone explains why she is heard but not
    // seen.
    girl->movement->SetCurrentSpeed(1);
    girl->arrestImmune = true;
    EXPECT_FALSE(senses->See(*girl));
    EXPECT_TRUE(senses->CanHear(*girl));
    // Cleared before hiding is tested, so that the last check depends on hiding alone.
    girl->arrestImmune = false;
    girl->myState.isHiding = true;
    EXPECT_FALSE(senses->See(*girl));
}

TEST_F(EnemySensesTest, OnlyAWalkingChildIsHeardAndNotThroughABlock) {
    struct Case {
        const char* what;
        float speed;
        bool sneaking;
        const char* wall;
        float x;
        bool heard;
    };
    // Stands at -2 through all the cases. A child at -3 is behind it and unheard, while one at -1
    // is on the guard's side and heard, although behind its back.
    Wall("Block", {-2, 1}, {0.2f, 3});
    Step();
    Watching(true);
    for (const Case& c : {Case{"walking", 1, false, nullptr, 3, true}, Case{"standing", 0, false, nullptr, 3, false},
                          Case{"sneaking", 1, true, nullptr, 3, false}, Case{"behind a Block", 1, false, "Block", -3, false},
                          Case{"walking behind, no wall", 1, false, nullptr, -1, true},
                          Case{"out of the rectangle", 1, false, nullptr, 6, false}}) {
        // Position, speed and sneaking are all set on each pass because the same girl is reused; a
        // leftover flag would decide the next case.
        Place(girl, c.x);
        girl->movement->SetCurrentSpeed(c.speed);
        girl->movement->sneaking = c.sneaking;
        EXPECT_EQ(senses->CanHear(*girl), c.heard) << c.what;
    }
}

TEST_F(EnemySensesTest, ComingAndGoingRaisesOneEventEachBeforeTheListChanges) {
    Watching(true);
    Place(girl, 5);
    // Keeps the boy out of sight, so the events counted below come from the girl.
    Place(boy, -20);
    senses->SightCheck();
    // A second look at the same child adds no event. The run is: spotted at 5, nothing, lost at
    // 15, spotted at 4, three events in all.
    senses->SightCheck();
    Place(girl, 15);
    senses->SightCheck();
    Place(girl, 4);
    senses->SightCheck();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::PlayerSpotted);
    EXPECT_EQ(events[0].child, girl);
    EXPECT_EQ(events[0].listSizeAtRaise, 0u);
    EXPECT_EQ(events[1].type, Type::LostVision);
    EXPECT_EQ(events[1].listSizeAtRaise, 1u);
    EXPECT_EQ(events[2].type, Type::PlayerSpotted);
    CharacterControler::currentlyControlling(nullptr);
    // She is out of range again, yet no loss is raised and she stays in the list.
    Place(girl, 15);
    senses->SightCheck();
    EXPECT_EQ(events.size(), 3u) << "with no controlled child the seen list stands";
    EXPECT_EQ(senses->seenObjects.size(), 1u);
}

TEST_F(EnemySensesTest, ThePhysicsStepHearsOnOddFramesAndLooksOnEvenOnes) {
    Watching(true);
    Place(girl, 5);   // in sight, standing: seen, never heard
    Place(boy, -1);   // behind, walking: heard, never seen
    // Two frames in a row give one odd and one even number, whichever comes first.
    for (int frame = 0; frame < 2; ++frame) {
        events.clear();
        boy->movement->SetCurrentSpeed(1);
        // With both lists empty, either check meets its child as a newcomer and must raise an
        // event.
        senses->seenObjects.clear();
        senses->heardsObjects.clear();
        senses->FixedUpdate();
        // Read after the direct call with no step between, so it is the number that FixedUpdate
        // worked with.
        const bool odd = engine::Time::frameCount() % 2 != 0;
        ASSERT_EQ(events.size(), 1u) << "frame " << engine::Time::frameCount();
        EXPECT_EQ(events[0].type, odd ? Type::PlayerHeard : Type::PlayerSpotted) << "frame " << engine::Time::frameCount();
        EXPECT_EQ(events[0].child, odd ? boy : girl);
        // Off while the frame advances, so that the direct call above is what gets measured.
        senses->SetEnabled(false);
        Step();
        senses->SetEnabled(true);
    }
}

TEST_F(EnemySensesTest, AnAudibleGirlEndsTheHearingCheckAndNobodyAudibleEmptiesTheList) {
    Watching(true);
    Place(girl, 2);
    Place(boy, 3);
    girl->movement->SetCurrentSpeed(1);
    boy->movement->SetCurrentSpeed(1);
    senses->HearingCheck();
    // She is in the list already, so the repeat raises nothing.
    senses->HearingCheck();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::PlayerHeard);
    EXPECT_EQ(events[0].child, girl);
    EXPECT_EQ(senses->heardsObjects.size(), 1u) << "the boy is not tested while the girl is audible";
    // With the girl silent the check goes on to the boy. She keeps her place in the list while he
    // is audible, so it holds 1 when he is announced and 2 afterwards.
    girl->movement->SetCurrentSpeed(0);
    senses->HearingCheck();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].child, boy);
    EXPECT_EQ(events[1].listSizeAtRaise, 1u);
    // Now nobody is audible and both are dropped, each with its own event: the boy first, although
    // he was heard last. The size of 2 shows that the first loss is raised before anything is
    // removed.
    boy->movement->SetCurrentSpeed(0);
    senses->HearingCheck();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].type, Type::LostSound);
    EXPECT_EQ(events[2].child, boy);
    EXPECT_EQ(events[2].listSizeAtRaise, 2u);
    EXPECT_EQ(events[3].type, Type::LostSound);
    EXPECT_EQ(events[3].child, girl);
    EXPECT_TRUE(senses->heardsObjects.empty());
}

TEST_F(EnemySensesTest, AHeardChildThatHidesWhileAudibleIsLostAtOnce) {
    Watching(true);
    Place(girl, 2);
    Place(boy, -20);
    girl->movement->SetCurrentSpeed(1);
    senses->HearingCheck();
    // Her speed stays 1, so hiding is the one thing that differs between the two checks.
    girl->myState.isHiding = true;
    senses->HearingCheck();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, Type::LostSound);
    EXPECT_TRUE(senses->heardsObjects.empty());
}

TEST_F(EnemySensesTest, InjectedEventsReachThePresentSubscribersOnly) {
    Watching(true);
    InteractionEventArguments hit{Type::StoneHit, nullptr};
    // Raises the event straight away, without any check and without a child.
    senses->CallSafeInteraction(nullptr, hit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::StoneHit);
    // The handler is attached to the first guard's senses, so an event on this one must not reach
    // the list.
    EnemyController* lonely = Guard(30);
    Step();
    lonely->senses->CallSafeInteraction(nullptr, hit);  // no subscriber: dropped
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace tavlin::test

namespace tavlin::test {
namespace {

// The guard's own skeleton: its look-back idle turns the senses behind it and forward again.
class EnemySkeletonSensesTest : public EnemyTest {
protected:
    // The scene text names its components by type and its skeleton by a path, so the types and the
    // data folder must be in place before it is loaded.
    void SetUp() override {
        EnemyTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    }
};

// The rectangle runs from 1 to 5 in front of the guard. Being off centre, it shows the mirroring
// clearly: its left edge becomes -(1 + 4) = -5.
TEST_F(EnemySkeletonSensesTest, TheSkeletonsSensesEventsMirrorTheRectanglesAndTurnThemBack) {
    auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": "g", "name": "Guard", "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/guard", "AnimationName": "IDLE_STAND_01", "loop": true}},
        {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/guard_table"}},
        {"type": "CharacterMotor", "id": "g-motor"},
        {"type": "EnemyAnimation", "id": "g-anim"},
        {"type": "EnemySenses", "fields": {"seeingRange": {"x": 1, "y": 0, "width": 4, "height": 2}}},
        {"type": "EnemyController", "fields": {"animator": {"$ref": "g-anim"}, "motor": {"$ref": "g-motor"}}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* guard = roots[0]->GetComponent<EnemyController>();
    Step(3);
    EnemySenses* senses = guard->senses.get();
    // Without the container the animation set below would have no track to run on, so the test
    // stops here.
    ASSERT_TRUE(guard->animator && guard->animator->container);
    EXPECT_FLOAT_EQ(senses->Place(senses->seeingRange).x, 1);
    guard->animator->SetAnimation("IDLE_STAND_02");
    // Frames add up over both waits: 20 to pass the first event, then 30 more, 50 in all, to pass
    // the second.
    Step(20);  // past 0.5 s: "sences_left"
    EXPECT_TRUE(senses->isLookingBack);
    // The flag and the method must agree once the event has fired.
    EXPECT_TRUE(senses->ShouldLookBack());
    EXPECT_FLOAT_EQ(senses->Place(senses->seeingRange).x, -5) << "mirrored about the guard: x from -5 to -1";
    Step(30);  // past 1.5 s: "sences_right"
    EXPECT_FALSE(senses->isLookingBack);
}

}  // namespace
}  // namespace tavlin::test
