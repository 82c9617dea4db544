// The scooter's three scenes on their timelines at a fixed frame time, and getting off after
// the third.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/actions/ride_starters.h"
#include "game/rides/bike_cut_scenes.h"
#include "tests/game/counting_action.h"
#include "tests/game/rides/ride_fixture.h"

namespace tavlin::test {
namespace {

constexpr float kSceneFrame = 1.f / 30.f;

class RideScenesTest : public RideTest {
protected:
    template <class S>
    std::shared_ptr<S> Scene() const {
        return std::dynamic_pointer_cast<S>(boy->currentState());
    }
    // Frames for a span of seconds at the fixed frame time.
    static int Frames(float seconds) { return static_cast<int>(seconds * 30 + 0.5f); }
};

TEST_F(RideScenesTest, TheOpeningRunFollowsItsTimeline) {
    auto* start = engine::GameObject::Create("Opening")->AddComponent<GA_Bike_CutScene1>();
    start->truckSprite = truck;
    start->Action(boy->gameObject());
    auto scene = Scene<State_Bike_CutScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(start->transform()->parent(), boy->transform());
    EXPECT_FLOAT_EQ(boy->movement->maxSpeed, 15);
    EXPECT_FLOAT_EQ(scene->truckSpeed, 15);
    const int layer = boy->gameObject()->layer();
    Step(Frames(2));  // within the four seconds at 10.2
    EXPECT_FLOAT_EQ(scene->truckSpeed, 10.2f);
    Step(Frames(4));  // 6 s: back to 15, waiting 3.6 s
    EXPECT_FLOAT_EQ(scene->truckSpeed, 15);
    EXPECT_EQ(boy->gameObject()->layer(), layer);
    Step(Frames(3.5f));  // 9.5 s: the run to the lane
    EXPECT_FLOAT_EQ(scene->truckSpeed, 40);
    EXPECT_EQ(boy->gameObject()->layer(), layer + 1);
    Step(Frames(4.5f));  // past 13.7 s: the end
    EXPECT_FLOAT_EQ(scene->truckSpeed, 20);
    EXPECT_EQ(StateOf(boy), "State_Bike_CutScene");
}

TEST_F(RideScenesTest, TheBoostSceneBringsChildAndTruckToThirtyFiveTheTruckOneStepAhead) {
    auto chase = Mount();
    chase->currentSpeed = 30;
    chase->truckSpeed = 30;
    auto* boost = engine::GameObject::Create("Boost scene")->AddComponent<GA_Bike_CutScene2>();
    boost->truckSprite = truck;
    boost->Action(boy->gameObject());
    auto scene = Scene<State_Bike_CutScene2>();
    ASSERT_TRUE(scene);
    // The first step runs as it starts.
    EXPECT_NEAR(scene->currentSpeed, 30 + 15 * kSceneFrame, 1e-4);
    EXPECT_NEAR(scene->truckSpeed, 30 + 2 * 15 * kSceneFrame, 1e-4);
    Step(Frames(1.f / 3) - 1);
    EXPECT_FLOAT_EQ(scene->currentSpeed, 35);
    EXPECT_FLOAT_EQ(scene->truckSpeed, 35);
    Step(Frames(1));
    EXPECT_FLOAT_EQ(scene->currentSpeed, 35);
    EXPECT_FLOAT_EQ(boy->movement->currentSpeed(), 35);
    // Started from anything but the chase it does nothing.
    boost->Action(boy->gameObject());
    EXPECT_EQ(boy->currentState(), scene);
}

TEST_F(RideScenesTest, TheTalkingCarSceneHoldsTheTruckCloseThenDropsTwoLanesAndGettingOffBrakesFirst) {
    Mount();
    auto* boost = engine::GameObject::Create("Boost scene")->AddComponent<GA_Bike_CutScene2>();
    boost->Action(boy->gameObject());
    auto* talk = engine::GameObject::Create("Talk scene")->AddComponent<GA_Bike_CutScene3>();
    talk->truckSprite = truck;
    PutTruck(X(boy) + 5);  // close: 35 every frame of the first 4.8 s
    talk->Action(boy->gameObject());
    auto scene = Scene<State_Bike_CutScene3>();
    ASSERT_TRUE(scene);
    EXPECT_FLOAT_EQ(scene->currentSpeed, 35);
    EXPECT_FLOAT_EQ(scene->truckSpeed, 35);
    const int layer = boy->gameObject()->layer();
    Step(Frames(8.5f));  // past 8.1 s: first lane move
    EXPECT_FLOAT_EQ(scene->truckSpeed, 45);
    EXPECT_FLOAT_EQ(scene->currentSpeed, 20);
    EXPECT_EQ(boy->gameObject()->layer(), layer + 1);
    Step(Frames(1));
    EXPECT_EQ(boy->gameObject()->layer(), layer + 2);
    EXPECT_EQ(wheelSprite->sortingLayerName(), "Col_3");

    auto* off = engine::GameObject::Create("Get off")->AddComponent<GA_Player_Get_Off_Bike>();
    off->bike = bike;
    off->truck = truck;
    off->afterAnim = engine::GameObject::Create("After")->AddComponent<CountingAction>();
    bike->transform()->SetParent(boy->transform(), true);
    off->Action(boy->gameObject());
    Step(Frames(1));  // 20 falls at 10 per second: still riding after one second
    EXPECT_EQ(StateOf(boy), "State_Bike_CutScene3");
    EXPECT_NEAR(scene->currentSpeed, 10, 0.5f);
    Step(Frames(1.2f));
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
    EXPECT_EQ(static_cast<CountingAction*>(off->afterAnim.get())->runs, 1);
    EXPECT_EQ(bike->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(boy->movement->maxSpeed, 10);
    EXPECT_FLOAT_EQ(boy->movement->vertical->aboveGroundSmoothing, 50);
}

TEST_F(RideScenesTest, GettingOffTheChaseHoldsTheRiderUntilTheDismountEnds) {
    Mount();
    auto* off = engine::GameObject::Create("Get off")->AddComponent<GA_Player_Get_Off_Bike>();
    off->bike = bike;
    off->Action(boy->gameObject());
    Step();
    // The walker's table has no "GetDown": the dismount ends at once.
    EXPECT_EQ(StateOf(boy), "State_FreeMove");
}

}  // namespace
}  // namespace tavlin::test
