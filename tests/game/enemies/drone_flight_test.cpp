// How drones fly and see: the helm's steering and facing, the radar's cone, the synchroniser
// and the waits at a route point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actions/drone_actions.h"
#include "tests/game/enemies/drone_fixture.h"

namespace tavlin::test {
namespace {

using DroneFlightTest = DroneChildrenTest;

// Flies drones built in code through fixture frames and reads back the helm, the radar and the
// state machine. Some tests let the state machine act: PickStateForPoint turns a route point into
// a state, and the frames that follow move the drone. Others write into the helm or radar tuning
// and call single steps such as SteerOnPoint or UpdateRadar, so that one rule shows by itself.
// Where a test depends on components having started, it runs a few frames first. The expected
// numbers rest on the start tuning, such as a cone 60 degrees wide and a top speed of 4, and on
// the frame time kDt.
TEST_F(DroneFlightTest, APatrolArrivesWithinSleepFacingItsFlight) {
    DroneController* drone = Drone(0, 5);
    DronePoint* east = RoutePoint(6, 5);
    Frames(2);
    drone->stateMachine->SwitchState(drone->PickStateForPoint(east));
    EXPECT_EQ(DroneStateName(drone), "DroneState_Patrol");
    float furthest = 0;
    // The bound of 200 frames makes a drone that never arrives fail at the state check below
    // instead of looping for good.
    for (int i = 0; i < 200 && DroneStateName(drone) == "DroneState_Patrol"; ++i) {
        Frames(1);
        // The largest x is kept because a drone could pass the point and come back, which its end
        // position would not show. With the point at 6, the limit of 6.2 allows an overshoot of
        // less than 0.2.
        furthest = std::max(furthest, drone->helm->mainPosition.x);
    }
    // No next point: the drone hovers where it arrived, facing right (the art faces left).
    EXPECT_EQ(DroneStateName(drone), "DroneState_Idle");
    EXPECT_NEAR(drone->helm->mainPosition.x, 6, drone->helm->helmParameters.sleep);
    EXPECT_LT(furthest, 6.2f);
    EXPECT_TRUE(drone->helm->Flipped());
    EXPECT_LT(drone->transform()->localScale().x, 0);

    // Straight up changes nothing; left turns it back.
    drone->helm->CheckFlip({0, 3});
    EXPECT_TRUE(drone->helm->Flipped());
    drone->helm->CheckFlip({-1, 0});
    EXPECT_FALSE(drone->helm->Flipped());
}

TEST_F(DroneFlightTest, HelmSendsNoSpeedRatioAtRestAndResetsItsOwnCopy) {
    DroneController* drone = Drone(0, 5);
    DroneHelm* helm = drone->helm.get();
    helm->velocity = {};
    // The exact comparison also fails on NaN, which dividing zero by zero would give.
    EXPECT_EQ(helm->SpeedParameter(), 0);
    helm->velocity = {2, 0, 0};
    EXPECT_FLOAT_EQ(helm->SpeedParameter(), 2);
    // Writing into the tuning in use leaves the start tuning alone.
    helm->helmParameters.maxVelocity = 12;
    helm->RestoreParams();
    EXPECT_EQ(helm->helmParameters.maxVelocity, 4);
}

// One placing of child and wall around a drone at (0, 5), so the offset {-3, -4} puts the child at
// (-3, 1). The range has a default, and just the two cases about the range state their own.
struct ConeCase {
    const char* what;
    engine::Vector2 offset;  // child relative to the drone
    bool flipped;
    bool hiding;
    bool wall;
    bool spotted;
    float range = 4;
};

TEST_F(DroneFlightTest, TheConeSpotsByEdgesRangeHidingWallsAndMirror) {
    DroneController* drone = Drone(0, 5);
    DroneRadar* radar = drone->radar.get();
    radar->radarParams.direction = radar->radarParams.startDirection = radar->radarParams.workingDirection = 150;
    radar->radarParams.moveRadar = false;
    Frames(2);
    // A direction of 150 with a spread of 60 covers 120 to 180. Straight down lies on the 180 edge
    // and is not spotted, so that edge is outside the cone. The offset {-1.5, -2} is about 37
    // degrees from straight down, near 143, and so inside. Facing right mirrors the cone, which is
    // why {1.5, -2} is seen only by a flipped drone.
    const std::vector<ConeCase> cases{
        {"inside, left and down", {-1.5f, -2}, false, false, false, true},
        {"mirrored side, facing left", {1.5f, -2}, false, false, false, false},
        {"mirrored side, facing right", {1.5f, -2}, true, false, false, true},
        {"straight down is the right edge", {0, -3}, false, false, false, false},
        {"at exactly the range", {-3, -4}, false, false, false, false, 5},
        {"just inside the range", {-3, -4}, false, false, false, true, 5.01f},
        {"hiding", {-1.5f, -2}, false, true, false, false},
        {"behind a wall", {-1.5f, -2}, false, false, true, false},
    };
    for (const ConeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Flip toggles the facing and the drone is shared by the cases, so it is called only when
        // the facing differs from the wanted one.
        if (drone->helm->Flipped() != c.flipped) drone->helm->Flip();
        boy->myState.isHiding = c.hiding;
        // The offset {-3, -4} is exactly 5 long: a range of 5 misses the boy and 5.01 finds him,
        // so the distance must be less than the range.
        radar->radarParams.range = c.range;
        // The block sits halfway between the drone at (0, 5) and the boy at (-1.5, 3), across the
        // line of sight.
        engine::GameObject* wall = c.wall ? Wall("Block", {-0.75f, 4}, {0.3f, 0.3f}) : nullptr;
        boy->transform()->SetPosition({c.offset.x, 5 + c.offset.y, 0});
        Step(1, 0.f);
        // Drops whoever the step or an earlier case has listed. A listed child is tracked by
        // looser rules than a new one, so a leftover entry could hide that the wall blocks the
        // first sighting.
        radar->spottedCharacters.clear();
        radar->UpdateRadar();
        EXPECT_EQ(!radar->spottedCharacters.empty(), c.spotted);
        if (wall) {
            // Tracking is not stopped by walls.
            EXPECT_TRUE(radar->TryToFollow(*boy));
            engine::DestroyNow(wall);
        }
    }
    boy->myState.isHiding = false;
}

TEST_F(DroneFlightTest, TheBoyIsReportedFirstAndBeforeTheListChanges) {
    DroneController* drone = Drone(0, 5);
    DroneRadar* radar = drone->radar.get();
    Frames(2);
    std::vector<std::string> heard;
    std::vector<size_t> listed;
    radar->onPlayerSpotted.Subscribe([&](CharacterControler* c) {
        heard.push_back(c->gameObject()->name());
        // The length is read during the event: 0 for the boy and 1 for the girl mean that a child
        // joins the list after the event about it.
        listed.push_back(radar->spottedCharacters.size());
    });
    // Both children come into view in the same step, so the order heard is the radar's own and not
    // that of their arrival.
    boy->transform()->SetPosition({0.2f, 2.5f, 0});
    girl->transform()->SetPosition({-0.2f, 2.5f, 0});
    Step(1, 0.f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Boy", "Girl"}));
    EXPECT_EQ(listed, (std::vector<size_t>{0, 1}));
    // A spotted child who hides is lost on the next step.
    int lost = 0;
    radar->onPlayerLost.Subscribe([&](CharacterControler*) { ++lost; });
    boy->myState.isHiding = true;
    radar->UpdateRadar();
    EXPECT_EQ(lost, 1);
    // The girl is still in view, so losing the boy leaves her as the one entry.
    EXPECT_EQ(radar->spottedCharacters.size(), 1u);
    boy->myState.isHiding = false;
}

TEST_F(DroneFlightTest, TheSweepRunsAtHalfTheConeWidthAndLogsItsEnds) {
    DroneController* drone = Drone(0, 30);
    DroneRadar* radar = drone->radar.get();
    radar->radarParams.moveRadar = true;
    Frames(3);
    engine::LogCapture log;
    const float before = radar->radarParams.workingDirection;
    Frames(1);
    // Half of the 60 degree spread gives 30 degrees per second. The difference is positive because
    // the working direction falls while the sweep heads left.
    EXPECT_NEAR(before - radar->radarParams.workingDirection, 60 * 0.5f * kDt, 1e-3f);
    Frames(80);  // 45 degrees at 30 per second reach the left end
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Hit on left"));
    EXPECT_FLOAT_EQ(radar->radarParams.swipeDirection, radar->rightDir());
}

TEST_F(DroneFlightTest, NearItsGoalTheHelmBendsItsSpeedTwelveFrameTimesAStep) {
    DroneController* drone = Drone(0, 30);
    DroneHelm* helm = drone->helm.get();
    Frames(1);  // the frame time is kDt from here on
    // The helm starts at x 0, so goalX is also the distance to go. At distance 1 the speed of 4 is
    // drawn toward 1 by the share 12 * kDt; at distance 10 the goal lies beyond the speed, which
    // stays 4.
    struct Case {
        float goalX, blended;
    };
    // A step of no time: no pull and no move, only the bend toward what reaches the goal.
    for (Case c : {Case{1, 4 + (1 - 4) * 12 * kDt}, Case{10, 4}}) {
        helm->mainPosition = {0, 30, 0};
        helm->velocity = {4, 0, 0};
        // The 0 is the time of this step, while the bend uses the engine's frame time. That is why
        // a frame has to run before the loop.
        helm->SteerOnPoint({c.goalX, 30, 0}, 0);
        EXPECT_NEAR(helm->velocity.x, c.blended, 1e-4f) << "goal at " << c.goalX;
    }
}

TEST_F(DroneFlightTest, AResetGivesBackTheAuthoredSweep) {
    DroneController* drone = Drone(0, 30);
    DroneRadar* radar = drone->radar.get();
    radar->radarParams.workingDirection = 190;  // as an authored start offset of 10 leaves it
    radar->radarParams.moveRadar = true;
    Frames(60);  // past the left end (135, in 37 frames): the sweep now heads right
    // Without this turn to the right, the later check for the left direction would pass even if
    // the reset did nothing to it.
    ASSERT_FLOAT_EQ(radar->radarParams.swipeDirection, radar->rightDir());
    radar->radarParams.moveRadar = false;  // as a burn leaves it
    // By now the sweep is far from 190: it covers 55 degrees in 37 frames, about 1.5 a frame, and
    // has spent the other 23 frames coming back from 135 to about 170.
    radar->ResetParams();
    EXPECT_FLOAT_EQ(radar->radarParams.workingDirection, 190);
    EXPECT_FLOAT_EQ(radar->radarParams.swipeDirection, radar->leftDir());
    EXPECT_TRUE(radar->radarParams.moveRadar);
    // The next sweep step heads left again, as the first one did.
    Frames(1);
    EXPECT_LT(radar->radarParams.workingDirection, 190);
}

TEST_F(DroneFlightTest, ThreeSynchronisedDronesGoOnTogetherInTheirOrder) {
    std::vector<DroneController*> drones{Drone(0, 5, {}, "A"), Drone(2, 5, {}, "B"), Drone(4, 5, {}, "C")};
    engine::GameObject* go = engine::GameObject::Create("Synch");
    // The object stays inactive until its drone list is filled, because the synchroniser builds
    // one entry per listed drone when it is activated.
    go->SetActive(false);
    auto* synch = go->AddComponent<Drone_SynchAtPoints>();
    for (DroneController* d : drones) synch->drones.emplace_back(d);
    go->SetActive(true);
    ASSERT_EQ(synch->synchs.size(), 3u);
    EXPECT_TRUE(drones[1]->synchDrone);
    std::vector<std::string> released;
    // The drones arrive as C, A, B. Nobody is released until the last one waits; that call then
    // runs the callbacks in the order of the drone list, A, B, C, and clears the waiting flags.
    synch->SetWait(drones[2], [&] { released.push_back("C"); });
    synch->SetWait(drones[0], [&] { released.push_back("A"); });
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(synch->synchs[2].waiting);
    synch->SetWait(drones[1], [&] { released.push_back("B"); });
    EXPECT_EQ(released, (std::vector<std::string>{"A", "B", "C"}));
    for (const auto& s : synch->synchs) EXPECT_FALSE(s.waiting);
}

TEST_F(DroneFlightTest, AWaitFacesRightTwoSecondsThenLeftThreeThenMovesOn) {
    DroneController* drone = Drone(0, 5);
    auto* point = RoutePoint<DronePoint_Wait>(0, 5, "Wait");
    point->waitParameters = {{2, true}, {3, false}};
    DronePoint* after = RoutePoint(-6, 5, "After");
    point->nextPoint = after;
    Frames(2);
    drone->stateMachine->SwitchState(drone->PickStateForPoint(point));
    Frames(2);
    ASSERT_EQ(DroneStateName(drone), "DroneState_Wait");
    EXPECT_TRUE(drone->helm->Flipped());
    // The waits end after 2 and 2 + 3 = 5 seconds. The checks fall on both sides of these changes,
    // at roughly 1.9, 2.2, 4.9 and 5.4 seconds.
    Frames(static_cast<int>(1.9f / kDt));
    EXPECT_TRUE(drone->helm->Flipped());
    Frames(static_cast<int>(0.3f / kDt));
    EXPECT_FALSE(drone->helm->Flipped());
    Frames(static_cast<int>(2.7f / kDt));
    EXPECT_EQ(DroneStateName(drone), "DroneState_Wait");
    Frames(static_cast<int>(0.5f / kDt));
    EXPECT_EQ(DroneStateName(drone), "DroneState_Patrol");
    EXPECT_EQ(DroneStateAs<DroneState_Patrol>(drone)->gotoPoint.get(), after);
}

TEST_F(DroneFlightTest, AFollowDroneKeepsItsRadarStillAndGivesTheSweepBack) {
    DroneController* drone = Drone(0, 3);
    drone->followThroughTime = 1;
    // Set to true beforehand, so that false while following and true afterwards show both the hold
    // and the return.
    drone->radar->radarParams.moveRadar = true;
    DronePoint* point = RoutePoint(0, 3);
    Frames(2);
    drone->stateMachine->SwitchState(drone->PickStateForPoint(point));
    boy->transform()->SetPosition({0, 1, 0});
    Frames(2);
    ASSERT_EQ(DroneStateName(drone), "DroneState_Follow");
    EXPECT_FALSE(drone->radar->radarParams.moveRadar);
    boy->transform()->SetPosition({-40, 1, 0});
    // Out of sight at x -40, the boy is still followed for followThroughTime, 1 second; 1.2
    // seconds is enough for the drone to give up.
    Frames(static_cast<int>(1.2f / kDt));
    EXPECT_EQ(DroneStateName(drone), "DroneState_Patrol");
    EXPECT_TRUE(drone->radar->radarParams.moveRadar);
}

}  // namespace
}  // namespace tavlin::test

namespace tavlin::test {
namespace {

// One override record for both uses: the action puts all of it in use, ApplyParameters only
// its flagged fields (the rest 0).
TEST_F(DroneFlightTest, TheOverrideRecordIsTakenWholeByTheActionAndByFlagsByTheRadar) {
    DroneController* drone = Drone(0, 2);
    DroneRadar* radar = drone->radar.get();
    OverrideDroneRadarParams record;
    record.spread = 20;
    record.range = 9;
    record.moveRadar = true;
    // Range is the one flagged field. ApplyParameters therefore takes the 9, keeps the spread of
    // 60, and turns moveRadar off although the record says true.
    record.overrideRange = true;
    radar->ApplyParameters(record);
    EXPECT_EQ(radar->radarParams.range, 9);
    EXPECT_EQ(radar->radarParams.spread, 60) << "not flagged: the one in use";
    EXPECT_FALSE(radar->radarParams.moveRadar) << "no flag: 0 or false";

    auto* action = engine::GameObject::Create("Override")->AddComponent<GA_DronesRadarOverride>();
    action->targetRadar = radar;
    action->setParams = record;
    // The same record now goes in whole, so the unflagged spread of 20 and the moving radar arrive
    // too.
    action->Action(nullptr);
    EXPECT_EQ(radar->radarParams.spread, 20);
    EXPECT_TRUE(radar->radarParams.moveRadar);
}

}  // namespace
}  // namespace tavlin::test
