/*
 * Checks which trigger calls reach each side of a pair, in which physics step and in what order.
 * The fixture sets a bodiless trigger zone at the origin and a kinematic mover out of reach, each
 * with a log of its calls. Tests move or change one of them through its transform or components,
 * run steps and compare the logs. Changes turn into calls during a step, not at the moment they
 * are made, so each expected list depends on how many steps ran. Later tests let the bodies fall
 * asleep first, since pairs kept from step to step must still notice a change.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/build_settings.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

class TriggerContacts : public PhysicsTest {
protected:
    // The zone reaches 1 from the origin and the mover 0.5 from its own centre, so along x they
    // overlap while the mover is less than 1.5 away. At -5 it starts well clear.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = Object("Zone", {0, 0});
        zoneCollider = Box(zone, {2, 2}, true);
        zoneLog = Log(zone);
        mover = Object("Mover", {-5, 0});
        Body(mover, RigidbodyType2D::Kinematic);
        moverCollider = Box(mover, {1, 1});
        moverLog = Log(mover);
    }
    GameObject *zone = nullptr, *mover = nullptr;
    BoxCollider2D *zoneCollider = nullptr, *moverCollider = nullptr;
    ContactLog *zoneLog = nullptr, *moverLog = nullptr;
};

TEST_F(TriggerContacts, EnterStayExitOnBothSidesAcrossSteps) {
    Steps(2);
    EXPECT_TRUE(zoneLog->calls.empty());
    mover->transform()->SetPosition({0.5f, 0, 0});
    // The first of the three steps gives the enter and the other two a stay each: a step that
    // enters a pair does not also report a stay.
    Steps(3);
    mover->transform()->SetPosition({5, 0, 0});
    // The first step gives the exit; the second must add nothing.
    Steps(2);
    EXPECT_EQ(zoneLog->calls,
              (Calls{"trigger enter Mover", "trigger stay Mover", "trigger stay Mover", "trigger exit Mover"}));
    EXPECT_EQ(moverLog->calls,
              (Calls{"trigger enter Zone", "trigger stay Zone", "trigger stay Zone", "trigger exit Zone"}));
}

TEST_F(TriggerContacts, StayComesOncePerPhysicsStepNotPerFrame) {
    mover->transform()->SetPosition({0, 0, 0});
    // The first of the five steps enters and the other four stay, which makes the 5 calls that
    // must still stand after the frames at time scale 0.
    Step(1, 0.1f);  // five physics steps in one frame
    EXPECT_EQ(zoneLog->Count("trigger enter Mover"), 1);
    EXPECT_EQ(zoneLog->Count("trigger stay Mover"), 4);
    Time::SetTimeScale(0);
    Step(3, 0.1f);  // no steps at all
    EXPECT_EQ(zoneLog->calls.size(), 5u);
}

TEST_F(TriggerContacts, ExitsThenEntersThenStaysWithinAStep) {
    GameObject* stayer = Object("Stayer", {0, 0});
    Body(stayer, RigidbodyType2D::Kinematic);
    Box(stayer, {0.5f, 0.5f});
    GameObject* leaver = Object("Leaver", {0, 0.5f});
    Body(leaver, RigidbodyType2D::Kinematic);
    Box(leaver, {0.5f, 0.5f});
    // Brings Stayer and Leaver into the zone, so that the next step holds one pair of each kind:
    // ended, new and continuing.
    Steps(1);
    zoneLog->calls.clear();
    leaver->transform()->SetPosition({9, 9, 0});
    mover->transform()->SetPosition({0, -0.5f, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->calls, (Calls{"trigger exit Leaver", "trigger enter Mover", "trigger stay Stayer"}));
}

TEST_F(TriggerContacts, ReEnablingWhileOverlappingEntersAgainWithoutAnExit) {
    mover->transform()->SetPosition({0, 0, 0});
    Steps(2);
    // Switching off drops the pair without an exit, and the steps while it is off are silent. The
    // pair is therefore new when the collider comes back, and enters again.
    zoneCollider->SetEnabled(false);
    Steps(2);
    zoneCollider->SetEnabled(true);
    Steps(1);
    Calls expected{"trigger enter Mover", "trigger stay Mover", "trigger enter Mover"};
    EXPECT_EQ(zoneLog->calls, expected);
    EXPECT_EQ(moverLog->calls, (Calls{"trigger enter Zone", "trigger stay Zone", "trigger enter Zone"}));
}

TEST_F(TriggerContacts, DeactivatingOrDestroyingDropsContactsSilently) {
    mover->transform()->SetPosition({0, 0, 0});
    Steps(1);
    mover->SetActive(false);
    Steps(2);
    EXPECT_EQ(zoneLog->calls, (Calls{"trigger enter Mover"}));
    mover->SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->calls, (Calls{"trigger enter Mover", "trigger enter Mover"}));
    // Destroy takes effect later in the frame, so the mover is still there for this frame's step
    // and gives one last stay. Its removal then sends no exit.
    Destroy(mover);
    Steps(2);
    EXPECT_EQ(zoneLog->calls.size(), 3u);  // one stay in the frame of the destroy, then nothing
    EXPECT_EQ(zoneLog->calls.back(), "trigger stay Mover");
}

TEST_F(TriggerContacts, HandlerSwitchingTheTriggerOffStopsTheRestOfItsCalls) {
    struct SwitchOff : Component {
        Collider2D* target = nullptr;
        // Runs in the middle of delivering the enter, so the calls still due for this pair have to
        // check the collider again before they are made.
        void OnTriggerEnter2D(Collider2D*) override { target->SetEnabled(false); }
    };
    // Order matters: the fixture's log was added before this component and hears the enter, while
    // the log added after it must not. The mover's side comes later still and is cut off too.
    auto* off = zone->AddComponent<SwitchOff>();
    off->target = zoneCollider;
    auto* late = Log(zone);  // after the switch on the same object
    mover->transform()->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->calls, (Calls{"trigger enter Mover"}));
    EXPECT_TRUE(late->calls.empty());
    EXPECT_TRUE(moverLog->calls.empty());
}

TEST_F(TriggerContacts, DisabledComponentsStillHearAndBodyObjectHearsItsChildren) {
    // Switching off a component does not stop its contact calls, unlike switching off a collider.
    zoneLog->SetEnabled(false);
    GameObject* rider = Object("Rider", {0, 0});
    Body(rider, RigidbodyType2D::Kinematic);
    ContactLog* riderLog = Log(rider);
    GameObject* feet = Object("Feet", {0, 0});
    // Feet has the collider but no body, so it belongs to the body on Rider. Both objects hear the
    // enter, while the zone hears it once, under the name of the collider's object.
    feet->transform()->SetParent(rider->transform());
    Box(feet, {0.5f, 0.5f});
    ContactLog* feetLog = Log(feet);
    Steps(1);
    EXPECT_EQ(feetLog->calls, (Calls{"trigger enter Zone"}));
    EXPECT_EQ(riderLog->calls, (Calls{"trigger enter Zone"}));
    EXPECT_EQ(zoneLog->Count("trigger enter Feet"), 1);
}

TEST_F(TriggerContacts, StaticZoneSeesKinematicButNotStaticColliders) {
    GameObject* wall = Object("Wall", {0, 0});
    // Overlaps the zone from the start, but neither has a body, and two static colliders make no
    // pair.
    Box(wall, {1, 1});  // no body: static
    mover->transform()->SetPosition({0, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->calls, (Calls{"trigger enter Mover"}));
}

TEST_F(TriggerContacts, IsTouchingReflectsTheLastStep) {
    mover->transform()->SetPosition({0, 0, 0});
    // The colliders already overlap here, but the answer comes from the pairs of the last step.
    // For the same reason it stays true after the mover has left, until the next step.
    EXPECT_FALSE(Physics2D::IsTouching(zoneCollider, moverCollider));
    Steps(1);
    EXPECT_TRUE(Physics2D::IsTouching(zoneCollider, moverCollider));
    EXPECT_TRUE(moverCollider->IsTouching(zoneCollider));
    mover->transform()->SetPosition({5, 0, 0});
    EXPECT_TRUE(Physics2D::IsTouching(zoneCollider, moverCollider));
    Steps(1);
    EXPECT_FALSE(Physics2D::IsTouching(zoneCollider, moverCollider));
}

// With every body asleep the pairs are kept from step to step; what changes them without
// waking anything must still be seen.
TEST_F(TriggerContacts, AWorldAtRestStillSeesChangesThatWakeNothing) {
    Rigidbody2D* body = mover->GetComponent<Rigidbody2D>();
    mover->transform()->SetPosition({0.5f, 0, 0});
    Steps(60);
    ASSERT_FALSE(body->IsAwake());
    // 60 steps make one enter and 59 stays, so sleeping does not stop the stays.
    EXPECT_EQ(zoneLog->Count("trigger stay Mover"), 59);
    zoneLog->calls.clear();
    // Both objects are on layer 0. Each of the three changes gets a step of its own, because a
    // step compares just the state it finds: off and on again within one step would leave no exit
    // to see.
    BuildSettings::SetLayersCollide(0, 0, false);
    Steps(1);
    BuildSettings::SetLayersCollide(0, 0, true);
    Steps(1);
    zone->transform()->SetPosition({20, 0, 0});  // the zone leaves the sleeping mover
    Steps(1);
    ASSERT_FALSE(body->IsAwake());
    EXPECT_EQ(zoneLog->calls, (Calls{"trigger exit Mover", "trigger enter Mover", "trigger exit Mover"}));
}


// Once found, trigger pairs are looked for again only from what moved or changed; each way a
// pair can change while every body sleeps must still reach the pair.
struct RestingChange {
    const char* name;
    // A plain function pointer, so the lambdas below can't capture anything; they get what they
    // need from the two arguments.
    void (*change)(GameObject* zone, GameObject* mover);
    Calls expected;  // the mover's calls in the step after the change
};

class TriggerPairsAtRest : public TriggerContacts, public ::testing::WithParamInterface<RestingChange> {};

TEST_P(TriggerPairsAtRest, AChangeWithoutAWakingBodyStillChangesThePair) {
    Rigidbody2D* body = mover->GetComponent<Rigidbody2D>();
    mover->transform()->SetPosition({0.5f, 0, 0});
    Steps(60);
    ASSERT_FALSE(body->IsAwake());
    // Drops the calls of the 60 settling steps, so what is left belongs to the change and the one
    // step after it.
    moverLog->calls.clear();
    GetParam().change(zone, mover);
    Steps(1);
    EXPECT_EQ(moverLog->calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerPairsAtRest,
    ::testing::Values(
        RestingChange{"MoverShapeShiftedOutOfReach",
                      [](GameObject*, GameObject* m) {
                          // Moves the shape, not the body: its centre goes to x 5.5, far past the
                          // zone's edge at 1, while the transform stays put.
                          m->GetComponent<BoxCollider2D>()->SetOffset({5, 0});
                      },
                      Calls{"trigger exit Zone"}},
        RestingChange{"ZoneNoLongerATrigger",
                      [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider2D>()->SetIsTrigger(false); },
                      Calls{"trigger exit Zone"}},
        RestingChange{"MoverMadeStatic",
                      [](GameObject*, GameObject* m) {
                          // The zone has no body, so this leaves two static colliders, which ends
                          // the pair with an exit.
                          m->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
                      },
                      Calls{"trigger exit Zone"}},
        RestingChange{"MoverOutOfTheSimulationAndBack",
                      [](GameObject*, GameObject* m) {
                          m->GetComponent<Rigidbody2D>()->SetSimulated(false);
                          // One step without the body. The log was cleared before the change and
                          // ends up with a single enter, so leaving the simulation gives no exit.
                          Engine::Frame(0.02f);
                          m->GetComponent<Rigidbody2D>()->SetSimulated(true);
                      },
                      Calls{"trigger enter Zone"}},
        RestingChange{"PairIgnored",
                      [](GameObject* z, GameObject* m) {
                          // Ignoring a pair that already touches ends it with an exit, unlike
                          // switching a collider off, which is silent.
                          Physics2D::IgnoreCollision(z->GetComponent<BoxCollider2D>(),
                                                     m->GetComponent<BoxCollider2D>());
                      },
                      Calls{"trigger exit Zone"}},
        RestingChange{"SecondZoneMadeBesideIt",
                      [](GameObject*, GameObject*) {
                          // Made as a scene makes it: a trigger before it joins the world.
                          GameObject* second = GameObject::Create("Second");
                          second->SetActive(false);
                          second->transform()->SetPosition({0.5f, 0.5f, 0});
                          second->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
                          // Joins the world in its final place over the mover. The new pair's
                          // enter comes before the stay of the pair that was at rest.
                          second->SetActive(true);
                      },
                      Calls{"trigger enter Second", "trigger stay Zone"}}),
    [](const ::testing::TestParamInfo<RestingChange>& info) { return std::string(info.param.name); });

// A static body placed by its transform wakes nothing; the zone on a sleeping kinematic body
// still sees it arrive.
TEST_F(TriggerContacts, AStaticBodyPlacedIntoASleepingZoneEnters) {
    // One side must not be static for a pair to form. The mover turns static below, so the zone
    // needs a body here.
    Body(zone, RigidbodyType2D::Kinematic);
    mover->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Steps(60);
    ASSERT_FALSE(zone->GetComponent<Rigidbody2D>()->IsAwake());
    mover->transform()->SetPosition({0.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->calls, (Calls{"trigger enter Mover"}));
}

// Stays of a pair nobody listens to are left out; a listener added during the step's earlier
// calls still hears that step's stay.
TEST_F(TriggerContacts, AStayListenerAddedInAnEnterHearsThisStepsStay) {
    GameObject* quiet = Object("Quiet", {10, 0});
    Box(quiet, {2, 2}, true);
    GameObject* sitter = Object("Sitter", {10, 0});
    Body(sitter, RigidbodyType2D::Kinematic);
    Box(sitter, {1, 1});
    // Gets the quiet pair past its enter, so the next step owes it a stay.
    Steps(2);
    struct AddListener : Component {
        GameObject* target = nullptr;
        ContactLog* added = nullptr;
        void OnTriggerEnter2D(Collider2D*) override {
            // Runs while the mover's enter is delivered. Enters come before stays, so the new log
            // is in place when the quiet pair's stay is due; deciding earlier in the step who
            // listens would miss it.
            if (!added) added = target->AddComponent<ContactLog>();
        }
    };
    auto* adder = zone->AddComponent<AddListener>();
    adder->target = quiet;
    mover->transform()->SetPosition({0.5f, 0, 0});
    Steps(1);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->calls, (Calls{"trigger stay Sitter"}));
}

}  // namespace
}  // namespace engine::test
