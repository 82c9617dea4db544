// The scooter chase: its frame (speeds of child and truck, the gap rule, the focus and the
// figure's pair) as a table, the lanes as a table with their layers, a held stick, and a boost
// taken during the lane cooldown.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/camera/follow/pelvorn_forward_focus.h"
#include "game/camera/pelvorn.h"
#include "game/rides/bike_props.h"
#include "game/rides/ride_steps.h"
#include "tests/game/rides/ride_fixture.h"

namespace tavlin::test {
namespace {

// Expected distances below are speed times this value, so it has to match the frame time that Step
// uses. At speed 25 the truck covers 25/30, about 0.83, in one frame.
constexpr float kChaseFrame = 1.f / 30.f;

class ScooterChaseTest : public RideTest {};

// The first three fields are written into the chase before a single frame and the last three are
// compared after it. Child speeds in the table follow 15 + 5 * boost, so boost -1 gives 10 and
// boost 3 gives 30.
struct ChaseFrameCase {
    int boost;
    bool freeze;
    float truckBefore;
    float child, truckAfter;
    bool far;
};

TEST_F(ScooterChaseTest, OneFrameSetsChildAndTruckSpeedsFromTheBoostLevel) {
    const std::vector<ChaseFrameCase> cases = {
        {0, false, 30, 15, 25, true},   // lowered by one step of 5, not per second
        {3, false, 10, 30, 15, false},  // raised by one step
        {-1, false, 20, 10, 15, true},
        {1, true, 40, 20, 40, true},    // frozen: no band
        {2, false, 27, 25, 27, false},  // within the band
    };
    // One chase serves all rows, so each row has to write back every field that the frame before
    // it may have changed.
    auto chase = Mount();
    ASSERT_TRUE(chase);
    for (const ChaseFrameCase& c : cases) {
        SCOPED_TRACE("boost " + std::to_string(c.boost) + ", truck " + std::to_string(c.truckBefore));
        chase->boostPower = c.boost;
        chase->freezeTruckSpeed = c.freeze;
        chase->truckSpeed = c.truckBefore;
        chase->normalizeSpeed = false;
        // Starts as true so that a row expecting false passes only if the frame itself writes the
        // flag.
        chase->currentGirlAnimsFar = true;
        // The target gap is 60 after mounting. A gap of 100 keeps the frame out of the convergence
        // at ten per second, which would hide the steps of 5.
        const float x0 = X(boy) + 100;  // far from the target gap
        PutTruck(x0);
        Step();
        EXPECT_FLOAT_EQ(chase->currentSpeed, c.child);
        EXPECT_FLOAT_EQ(boy->movement->currentSpeed(), c.child);
        EXPECT_FLOAT_EQ(chase->truckSpeed, c.truckAfter);
        // The truck moves at the speed set in this same frame: the first row expects 25/30 of
        // travel, not 30/30.
        EXPECT_NEAR(TruckX(), x0 + c.truckAfter * kChaseFrame, 1e-3);
        EXPECT_EQ(chase->currentGirlAnimsFar, c.far);
        EXPECT_FALSE(chase->normalizeSpeed);
    }
}

TEST_F(ScooterChaseTest, AtTheTargetGapTheTruckConvergesOnTheChildAtTenPerSecond) {
    auto chase = Mount();
    EXPECT_FLOAT_EQ(TruckX(), X(boy) + 60);  // put ahead on entry
    Step();
    EXPECT_TRUE(chase->normalizeSpeed);
    // The truck enters at 20 and the child rides at 15, so the first frame takes off 10/30 and
    // leaves about 19.67. Fifteen frames remove the whole difference of 5.
    EXPECT_NEAR(chase->truckSpeed, 20 - 10 * kChaseFrame, 1e-4);
    Step(14);
    EXPECT_NEAR(chase->truckSpeed, 15, 1e-4);
    // Two frames more would reach about 14.33 if the speed kept falling; it has to stop exactly at
    // the child's 15.
    Step(2);
    EXPECT_FLOAT_EQ(chase->truckSpeed, 15);
    // Frozen, a truck far off keeps its speed until the gap comes within 1 of the target.
    chase->freezeTruckSpeed = true;
    // Cleared so that the convergence reached above does not carry over into the frozen part.
    chase->normalizeSpeed = false;
    chase->truckSpeed = 40;
    PutTruck(X(boy) + 200);
    Step(3);
    EXPECT_FLOAT_EQ(chase->truckSpeed, 40);
    // A gap of 60.5 is within 1 of the target 60. Convergence then starts even though the truck is
    // still frozen, and 40 drops to about 39.67.
    PutTruck(X(boy) + 60.5f);
    Step();
    EXPECT_TRUE(chase->normalizeSpeed);
    EXPECT_NEAR(chase->truckSpeed, 40 - 10 * kChaseFrame, 1e-4);
}

TEST_F(ScooterChaseTest, TheFocusMovesTowardItsTargetIntoTheLeadingCamera) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    Pelvorn* pelvorn = cam->AddComponent<Pelvorn>();
    auto* forward = cam->AddComponent<PelvornForwardFocus>();
    // The current camera is a static pointer, so the test sets it back to null at its end;
    // otherwise later tests would find this camera.
    Pelvorn::currentCamera = pelvorn;
    mount->focus = 0.3f;
    auto chase = Mount();
    EXPECT_FLOAT_EQ(chase->focusChange, 0.3f);
    chase->focusChange = 0.45f;
    // Fifteen frames are half a second and move the focus from 0.3 to 0.35, a rate of 0.1 per
    // second. The next two seconds would lead to 0.55, so they also prove the stop at 0.45.
    Step(15);
    EXPECT_NEAR(mount->focus, 0.35f, 1e-4);
    EXPECT_FLOAT_EQ(forward->RightFocus, mount->focus);
    Step(60);
    EXPECT_FLOAT_EQ(mount->focus, 0.45f);
    Pelvorn::currentCamera = nullptr;
}

// A positive stick leads to a lower row number. The flag recently puts the row inside the cooldown
// that follows a lane change.
struct LaneCase {
    float stick;
    int row;
    bool allLanes, recently;
    int rowAfter;
};

TEST_F(ScooterChaseTest, TheStickMovesOneLaneWhereAllowedWithBothKindsOfLayer) {
    // The stick must go beyond 0.5, as exactly 0.5 moves nothing. The default table bars going
    // from 2 to 1 and from 4 to 5; with every lane open, rows 1 and 7 are still the ends.
    const std::vector<LaneCase> cases = {
        {0.6f, 3, false, false, 2},  {0.5f, 3, false, false, 3},  {-0.5f, 3, false, false, 3},
        {-0.6f, 3, false, false, 4}, {-0.6f, 4, false, false, 4}, {0.6f, 2, false, false, 2},
        {0.6f, 1, true, false, 1},   {-0.6f, 7, true, false, 7},  {-0.6f, 6, true, false, 7},
        {0.6f, 3, false, true, 3},
    };
    auto chase = Mount();
    auto* boyMesh = boy->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_TRUE(boyMesh);
    for (const LaneCase& c : cases) {
        SCOPED_TRACE("stick " + std::to_string(c.stick) + ", row " + std::to_string(c.row));
        mount->rows = c.allLanes ? std::vector<bool>(8, true) : GA_Get_On_Bike::DefaultRows();
        chase->currentRow = c.row;
        chase->changedRowRecently = c.recently;
        // A timer at zero cannot run out within the single frame, so the row that starts in the
        // cooldown stays in it.
        chase->changeCDtimer = 0;
        boyMesh->SetSortingLayerName("Default");
        // Writing currentRow directly does not move the objects' layers, and earlier rows have
        // shifted them. Only the change against these starting values can be compared.
        const int boyLayer = boy->gameObject()->layer(), bikeLayer = bike->layer();
        Hold({.leftStick = {0, c.stick}});
        Step();
        Hold({});
        EXPECT_EQ(chase->currentRow, c.rowAfter);
        const int step = c.rowAfter - c.row;
        EXPECT_EQ(boy->gameObject()->layer(), boyLayer + step);
        EXPECT_EQ(bike->layer(), bikeLayer + step);
        if (step != 0) {
            EXPECT_TRUE(chase->changedRowRecently);
            EXPECT_EQ(boyMesh->sortingLayerName(), "Col_" + std::to_string(c.rowAfter));
            EXPECT_EQ(wheelSprite->sortingLayerName(), "Col_" + std::to_string(c.rowAfter));
        } else {
            EXPECT_EQ(boyMesh->sortingLayerName(), "Default");
        }
    }
}

TEST_F(ScooterChaseTest, AHeldStickChangesOneLanePerCooldownAndNoStickIsReadMeanwhile) {
    mount->rows = std::vector<bool>(8, true);
    auto chase = Mount();
    chase->currentRow = 1;
    Hold({.leftStick = {0, -1}});
    Step();
    EXPECT_EQ(chase->currentRow, 2);
    // Nine frames make 0.30 s and ten make 0.33 s. The tenth frame only ends the cooldown; the
    // stick is read again in the frame after it, though it was held throughout.
    Step(10);  // the cooldown passes 0.31 s in its tenth frame
    EXPECT_EQ(chase->currentRow, 2);
    EXPECT_FALSE(chase->changedRowRecently);
    Step();
    EXPECT_EQ(chase->currentRow, 3);
    Hold({});
}

TEST_F(ScooterChaseTest, ABoostInTheCooldownKeepsItsTimerAndAFullRunStopsAtThree) {
    mount->focus = 0.45f;
    auto chase = Mount();
    chase->changedRowRecently = true;
    chase->changeCDtimer = 0.2f;
    auto* boost = engine::GameObject::Create("Boost")->AddComponent<BikeBoost>();
    boost->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(chase->boostPower, 1);
    EXPECT_TRUE(chase->changedRowRecently);
    EXPECT_FLOAT_EQ(chase->changeCDtimer, 0.2f);
    // Each level takes 15 off the gap and 0.05 off the focus target: 60 to 45 and 0.45 to 0.40
    // here, then 15 and 0.30 at level three.
    EXPECT_FLOAT_EQ(chase->basicDistance, 45);
    EXPECT_NEAR(chase->focusChange, 0.4f, 1e-6);
    EXPECT_EQ(boost->owner.get(), boy);
    boost->OnTriggerEnter2D(BoyCollider());
    boost->OnTriggerEnter2D(BoyCollider());
    boost->OnTriggerEnter2D(BoyCollider());  // at 3 it does nothing
    EXPECT_EQ(chase->boostPower, 3);
    EXPECT_FLOAT_EQ(chase->basicDistance, 15);
    EXPECT_NEAR(chase->focusChange, 0.3f, 1e-6);
    // A child in another state is not boosted.
    girl->movement->SetCurrentSpeed(0);
    boost->OnTriggerEnter2D(girl->GetComponent<engine::Collider2D>());
    // The owner is whoever entered last, recorded even when no boost is given.
    EXPECT_EQ(boost->owner.get(), girl);
    EXPECT_EQ(chase->boostPower, 3);
}

TEST_F(ScooterChaseTest, LaneTriggersWriteOneFlagAndIgnoreLanesOutsideOneToEight) {
    auto chase = Mount();
    auto* lane = engine::GameObject::Create("Lane")->AddComponent<ChangeBikeLane>();
    lane->lane = 5;
    lane->OnTriggerEnter2D(BoyCollider());
    // Lanes count from one and the table from zero, so lane 5 is entry 4.
    EXPECT_TRUE(mount->rows[4]);
    lane->allow = false;
    lane->lane = 2;  // the lane he rides in: he stays, only coming back is barred
    lane->OnTriggerEnter2D(BoyCollider());
    EXPECT_FALSE(mount->rows[1]);
    EXPECT_EQ(chase->currentRow, 2);
    const std::vector<bool> before = mount->rows;
    // Without a range check these would index entries -1, 8 and -4 of an eight-entry table.
    for (int outside : {0, 9, -3}) {
        lane->lane = outside;
        lane->OnTriggerEnter2D(BoyCollider());
    }
    EXPECT_EQ(mount->rows, before);
}

TEST(ScooterLaneNames, SevenNamesMadeOnceAndClamped) {
    EXPECT_EQ(ride::LaneLayerName(1), "Col_1");
    EXPECT_EQ(ride::LaneLayerName(7), "Col_7");
    // Equal addresses show that the function returns a reference to a stored string and builds no
    // new one per call.
    EXPECT_EQ(&ride::LaneLayerName(3), &ride::LaneLayerName(3));
    EXPECT_EQ(ride::LaneLayerName(0), "Col_1");
    EXPECT_EQ(ride::LaneLayerName(12), "Col_7");
}

}  // namespace
}  // namespace tavlin::test
