// Moving platforms: who rides a trip, what a trip hands back on arrival, the shake that holds
// the next trip back, and the record.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/sound/sound_engine.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/platform.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Puts a "Lift" platform and a few boxes or children into a fresh scene, starts trips with Move
// and steps frames until `moving` clears. What Move took over, such as parents, control flags and
// the blocker, is checked while the trip runs, and what came back is checked after it. Riders are
// chosen by tag and overlap at the moment of Move, so the cases run frames between placing the
// bodies and starting the trip. Most cases switch the shake off, because with it on the platform
// accepts the next trip only after the shake has ended.
class PlatformTest : public ChildrenTest {
protected:
    // A 4 x 1 platform at x, y.
    Platform* MakePlatform(float x = 0, float y = 0) {
        engine::GameObject* o = engine::GameObject::Create("Lift");
        o->transform()->SetPosition({x, y, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
        // As a trigger the platform can overlap the boxes at its own height without pushing them
        // away.
        o->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        return o->AddComponent<Platform>();
    }
    // A weightless box with the tag, `width` wide, standing at x.
    engine::GameObject* Box(const std::string& tag, float x, float width = 1) {
        engine::GameObject* o = engine::GameObject::Create(tag + "Box");
        o->SetTag(tag);
        o->transform()->SetPosition({x, 0, 0});
        // Without this the box would fall during the frames before Move and no longer lie level
        // with the platform.
        o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
        return o;
    }
    // Frames until the trip ends (at most `limit`).
    void Ride(Platform* p, int limit = 600) {
        // The limit lets a trip that never ends fail an expectation instead of hanging the test. A
        // platform that already stands still takes no frames.
        for (int i = 0; i < limit && p->moving; ++i) Step();
    }
    // Counts over the whole recording so far, so a later check for the same number proves that
    // nothing more was posted. Calls from objects with other names are left out.
    static int Posts(const std::string& event) {
        int n = 0;
        for (const auto& call : engine::SoundEngine::recorder()->calls())
            if (call.kind == engine::SoundCallKind::Post && call.name == event && call.objectName == "Lift") ++n;
        return n;
    }
};

TEST_F(PlatformTest, EmptyTripMovesPostsBothEventsAndSwitchesTheBlockers) {
    Platform* p = MakePlatform();
    p->useShaking = false;
    engine::GameObject* blocker = engine::GameObject::Create("Blocker");
    blocker->SetActive(false);
    p->blocker1 = blocker;
    Step();
    p->Move({0, 3, 0});
    EXPECT_TRUE(p->moving);
    EXPECT_TRUE(p->up);
    EXPECT_FALSE(p->canMove);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(Posts("Play_lift_start"), 1);
    // Had this been accepted, the platform would end near -3 and a second start event would show
    // in the last check.
    p->Move({0, -3, 0});  // ignored while travelling
    Ride(p);
    EXPECT_FALSE(p->moving);
    EXPECT_NEAR(p->transform()->position().y, 3, Platform::kArriveDistance);
    EXPECT_EQ(p->pos, 0);
    EXPECT_TRUE(p->canMove);  // no shake: at once
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(Posts("Play_lift_stop"), 1);
    EXPECT_EQ(Posts("Play_lift_start"), 1);
}

TEST_F(PlatformTest, RidersByTagAndOverlapAndWhatArrivalGivesBack) {
    Platform* p = MakePlatform();
    p->useShaking = false;
    engine::GameObject* parent = engine::GameObject::Create("Shelf");
    engine::GameObject* chest = Box("Chest", 0.5f);
    chest->transform()->SetParent(parent->transform());
    engine::GameObject* disguise = Box("Disguise", -1);
    auto* vertical = disguise->AddComponent<VerticalMovement>();
    // It spans x 1.7 to 2.7 and the platform ends at 2, so 0.3 of its width overlaps, too little
    // to count as a rider.
    engine::GameObject* halfOff = Box("Chest", 2.2f, 1);   // a fifth aboard
    // It lies wholly within the platform, so only its tag can keep it from riding.
    engine::GameObject* untagged = Box("Untagged", 0);
    Step(2);
    p->Move({0, 2, 0});
    EXPECT_EQ(chest->transform()->parent(), p->transform());
    EXPECT_EQ(disguise->transform()->parent(), p->transform());
    EXPECT_FALSE(vertical->autoUpdate);
    EXPECT_EQ(halfOff->transform()->parent(), nullptr);
    EXPECT_EQ(untagged->transform()->parent(), nullptr);
    // The three lists run in parallel, one entry for each rider. The chest has no VerticalMovement
    // and still takes an entry in the last one, which keeps the indexes aligned.
    ASSERT_EQ(p->objectsInTrigger.size(), 2u);
    EXPECT_EQ(p->parents.size(), 2u);
    EXPECT_EQ(p->verticalTransformEnabled.size(), 2u);
    Ride(p);
    // Each rider returns to the parent it had before the trip: the shelf for the chest, none for
    // the disguise.
    EXPECT_EQ(chest->transform()->parent(), parent->transform());
    EXPECT_EQ(disguise->transform()->parent(), nullptr);
    EXPECT_TRUE(vertical->autoUpdate);
    EXPECT_NEAR(chest->transform()->position().y, 2, 0.1f);  // carried
    EXPECT_NEAR(halfOff->transform()->position().y, 0, 1e-4f);
    EXPECT_TRUE(p->objectsInTrigger.empty());
}

TEST_F(PlatformTest, OneChildRidingBarsSwitchingAndIsGivenItsControlBack) {
    Platform* p = MakePlatform();
    p->useShaking = false;
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    boy->gameObject()->AddComponent<VerticalMovement>();
    CharacterControler* girl = Walker("Girl", CharacterType::girl, false);
    // The platform reaches from x -2 to 2, so the girl stays well off it.
    girl->transform()->SetPosition({8, 0, 0});
    Step(2);
    ASSERT_EQ(CharacterControler::boy.get(), boy);
    p->Move({0, 2, 0});
    EXPECT_TRUE(p->useWithBoy);
    EXPECT_FALSE(p->useWithGirl);
    EXPECT_FALSE(boy->canChangeTo);
    // The girl is barred as well although she does not ride, so control cannot pass either way
    // during the trip.
    EXPECT_FALSE(girl->canChangeTo);
    EXPECT_FALSE(boy->myState.isControlled);
    EXPECT_TRUE(boy->myState.cantPair);
    Ride(p);
    EXPECT_TRUE(boy->canChangeTo);
    EXPECT_TRUE(girl->canChangeTo);
    EXPECT_TRUE(boy->myState.isControlled);
    EXPECT_FALSE(boy->myState.cantPair);
    EXPECT_EQ(boy->transform()->parent(), nullptr);
}

TEST_F(PlatformTest, TwoTripsAtOnceGiveTheChildrenTheirOwnFlagsBackWhicheverEndsLast) {
    for (bool nearFirst : {true, false}) {
        // The test framework calls SetUp and TearDown once for a test, so the loop calls them
        // itself to give each order of arrival its own scene.
        SetUp();
        Platform* near = MakePlatform();
        Platform* far = MakePlatform(8);
        near->useShaking = far->useShaking = false;
        CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
        CharacterControler* girl = Walker("Girl", CharacterType::girl, false);
        girl->transform()->SetPosition({8, 0, 0});
        Step(2);
        // Move takes a target position, not an offset, which is why the far platform's target
        // repeats its x of 8. The heights 1 and 3 decide which trip is shorter and ends first.
        near->Move({0, nearFirst ? 1.f : 3.f, 0});
        far->Move({8, nearFirst ? 3.f : 1.f, 0});
        EXPECT_FALSE(boy->canChangeTo);
        EXPECT_FALSE(girl->canChangeTo);
        Ride(near);
        // Takes no frames if the far trip already ended while the near one was being ridden.
        Ride(far);
        // The second trip starts when the first has already cleared these flags. If it took the
        // cleared values for the children's own, the later arrival would leave both unable to
        // switch.
        EXPECT_TRUE(boy->canChangeTo) << nearFirst;
        EXPECT_TRUE(girl->canChangeTo) << nearFirst;
        EXPECT_TRUE(boy->myState.isControlled) << nearFirst;
        EXPECT_FALSE(girl->myState.isControlled) << nearFirst;
        TearDown();
    }
}

TEST_F(PlatformTest, ShakeHoldsTheNextTripUntilItsThreePhasesEnd) {
    Platform* p = MakePlatform();
    engine::GameObject* sprite = engine::GameObject::Create("LiftSprite");
    sprite->transform()->SetParent(p->transform());
    p->sprites.emplace_back(sprite);
    Step();
    p->Move({0, 1, 0});
    Ride(p);
    // Read after the ride, because the sprite is a child of the platform and has risen with it.
    const engine::Vector3 rest = sprite->transform()->position();
    ASSERT_TRUE(p->shaking());
    EXPECT_FALSE(p->canMove);
    p->Move({0, 5, 0});  // ignored while shaking
    EXPECT_FALSE(p->moving);
    float highest = rest.y, lowest = rest.y;
    for (int i = 0; i < 60 && p->shaking(); ++i) {
        Step();
        highest = std::max(highest, sprite->transform()->position().y);
        lowest = std::min(lowest, sprite->transform()->position().y);
    }
    EXPECT_FALSE(p->shaking());
    EXPECT_TRUE(p->canMove);
    // The sprite goes one shake height above its rest, one below, and back. The extremes are
    // sampled once a frame, hence the tolerance.
    EXPECT_NEAR(highest - rest.y, Platform::kShakeHeight, 0.02f);
    EXPECT_NEAR(rest.y - lowest, Platform::kShakeHeight, 0.02f);
    EXPECT_NEAR(sprite->transform()->position().y, rest.y, 0.02f);
}

TEST_F(PlatformTest, DisablingDuringTheShakeDoesNotBarLaterTrips) {
    Platform* p = MakePlatform();
    engine::GameObject* sprite = engine::GameObject::Create("LiftSprite");
    p->sprites.emplace_back(sprite);
    Step();
    p->Move({0, 1, 0});
    Ride(p);
    ASSERT_TRUE(p->shaking());
    p->gameObject()->SetActive(false);
    // No frame runs between the two calls, so the shake has to be cleared by the change of
    // activity itself and not by a later update.
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->canMove);
    EXPECT_FALSE(p->shaking());
}

TEST_F(PlatformTest, RecordLeavesOutADestroyedRiderAndRestoresAligned) {
    Platform* p = MakePlatform();
    engine::GameObject* a = Box("Chest", 0);
    engine::GameObject* b = Box("Disguise", 1);
    b->AddComponent<VerticalMovement>();
    Step(2);
    p->Move({0, 1, 0});
    ASSERT_EQ(p->objectsInTrigger.size(), 2u);
    // The rider goes at once, in the middle of the trip, and leaves a dead entry at its index in
    // all three lists.
    engine::DestroyNow(a);
    const std::string empty = R"({"t1":"00000000-0000-0000-0000-000000000000","t2":"00000000-0000-0000-0000-000000000000"})";
    // One entry remains in each list, all for the second rider; the `true` is the autoUpdate it
    // had before the trip. No frame has run since Move, so `pos` is still 0.
    const std::string expected =
        R"({"moving":true,"useShaking":true,"target":{"x":0.0,"y":1.0,"z":0.0},"movingSpeed":1.0,"pos":0.0,"objectsInTrigger":[)" +
        empty + R"(],"parents":[)" + empty +
        R"(],"verticalTransformEnabled":[true],"canMove":false,"up":true,"sprites":[],"boyControl":false,)"
        R"("girlControl":false,"girlCanChange":false,"boyCanChange":false,"boyIsControled":false,)"
        R"("useWithGirl":false,"useWithBoy":false,"girlIsControled":false})";
    EXPECT_EQ(p->ProcessSave(), expected);

    Platform* q = MakePlatform(5);
    q->RestoreFromSave(expected);  // no reference table: the rider resolves to nothing
    EXPECT_TRUE(q->moving);
    EXPECT_FALSE(q->canMove);
    // The unresolved rider is dropped from all three lists together, so the remaining indexes
    // would still match.
    EXPECT_TRUE(q->objectsInTrigger.empty());
    EXPECT_TRUE(q->parents.empty());
    EXPECT_TRUE(q->verticalTransformEnabled.empty());
    // A number stands where a boolean belongs. The platform was moving before, so the next check
    // shows that the failed read did not reset it.
    q->RestoreFromSave("{\"moving\": 3}");  // damaged: kept as it was
    EXPECT_TRUE(q->moving);
}

}  // namespace
}  // namespace tavlin::test
