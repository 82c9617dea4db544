// The scooter's track from boosts through small obstacles to the crash's game over, with and
// without the achievement counter; the big and sneak obstacles; the jump.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/achievements/achievement_counters.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/rides/bike_obstacles.h"
#include "game/rides/bike_props.h"
#include "game/rides/state_bike_game_over.h"
#include "tests/game/rides/ride_fixture.h"

namespace tavlin::test {
namespace {

constexpr float kObstacleFrame = 1.f / 30.f;

class ScooterObstaclesTest : public RideTest {
protected:
    template <class T>
    T* Prop(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(ScooterObstaclesTest, BoostsAndSmallHitsUntilTheCrashRollsOutIntoTheGameOver) {
    mount->focus = 0.45f;
    auto chase = Mount();
    auto* boost = Prop<BikeBoost>("Boost");
    auto* post = Prop<SmallBikeObstacle>("Post");
    boost->OnTriggerEnter2D(BoyCollider());
    boost->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(chase->boostPower, 2);
    EXPECT_FLOAT_EQ(chase->basicDistance, 30);
    const float smoothing = boy->movement->vertical->aboveGroundSmoothing;

    post->OnTriggerEnter2D(BoyCollider());  // costs one level
    EXPECT_EQ(chase->boostPower, 1);
    EXPECT_FLOAT_EQ(chase->basicDistance, 45);
    EXPECT_NEAR(chase->focusChange, 0.4f, 1e-6);
    EXPECT_FALSE(chase->normalizeSpeed);
    EXPECT_FLOAT_EQ(boy->movement->vertical->aboveGroundSmoothing, smoothing - 1.5f);
    EXPECT_EQ(post->owner.get(), boy);
    EXPECT_EQ(post->scooter.get(), bike);

    chase->alreadyMovingAfterHit = true;  // the same post again: the gap still grows
    post->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(chase->boostPower, 1);
    EXPECT_FLOAT_EQ(chase->basicDistance, 60);
    chase->alreadyMovingAfterHit = false;
    post->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(chase->boostPower, 0);
    EXPECT_EQ(StateOf(boy), "State_Bike");

    // At boost 0 the ride crashes, with no counter in the scene.
    ASSERT_EQ(BikeAchievementCounter::instance(), nullptr);
    chase->truckSpeed = 24;
    post->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(StateOf(boy), "State_Bike_GameOver");
    auto crash = std::dynamic_pointer_cast<State_Bike_GameOver>(boy->currentState());
    ASSERT_TRUE(crash);
    EXPECT_FLOAT_EQ(crash->currentSpeed, 20);  // the chase's currentMaxSpeed, not its 15
    EXPECT_EQ(crash->scooter.get(), bike);
    // The truck is driven by the post's routine and by the crash state: twice its speed.
    float x = TruckX();
    Step();
    EXPECT_NEAR(TruckX() - x, 2 * 24 * kObstacleFrame, 1e-3);
    // Rolling out at 10 per second from 20 takes two seconds, then the game over.
    Step(30);
    EXPECT_EQ(StateOf(boy), "State_Bike_GameOver");
    EXPECT_NEAR(crash->currentSpeed, 20 - 10 * 30 * kObstacleFrame, 0.35f);
    EXPECT_NEAR(boy->movement->currentSpeed(), crash->currentSpeed, 0.35f);  // handed on before the routine's step
    Step(35);
    EXPECT_EQ(StateOf(boy), "State_ResponsibleForGameEnd");
    auto end = std::dynamic_pointer_cast<State_ResponsibleForGameEnd>(boy->currentState());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->gameOverParameters.mainPlayerIdleAnimationTag, "hulajnogaFail");
    EXPECT_TRUE(end->gameOverParameters.dontDoIdleForAFrame);
    // A restore of the post stops its truck routine.
    x = TruckX();
    post->RestoreFromSave("a");
    EXPECT_EQ(post->ProcessSave(), "a");
    Step();
    EXPECT_FLOAT_EQ(TruckX(), x);
}

TEST_F(ScooterObstaclesTest, ObstaclesCountMistakesOnTheCounterAndTheBigOneEndsTheRide) {
    auto* counter = Prop<BikeAchievementCounter>("Counter");
    Step();
    ASSERT_EQ(BikeAchievementCounter::instance(), counter);
    auto chase = Mount();
    chase->boostPower = 1;
    Prop<SmallBikeObstacle>("Post")->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(counter->cumulativeMistakes, 1);
    auto* big = Prop<BigBikeObstacle>("Wall");
    big->OnTriggerEnter2D(BoyCollider());
    const float x = TruckX();
    EXPECT_EQ(counter->cumulativeMistakes, 2);
    EXPECT_EQ(StateOf(boy), "State_ResponsibleForGameEnd");
    Step();
    EXPECT_NEAR(TruckX() - x, chase->truckSpeed * kObstacleFrame, 1e-3);  // only the wall's routine drives it now
    // Nobody riding: nothing happens.
    big->OnTriggerEnter2D(girl->GetComponent<engine::Collider2D>());
    EXPECT_EQ(counter->cumulativeMistakes, 2);
}

TEST_F(ScooterObstaclesTest, TheSneakObstacleLetsOnlyASneakingChildPass) {
    Mount();
    auto* sneak = Prop<SneakBikeObstacle>("Low bar");
    boy->movement->sneaking = true;
    sneak->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(StateOf(boy), "State_Bike");
    boy->movement->sneaking = false;
    sneak->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(StateOf(boy), "State_ResponsibleForGameEnd");
}

TEST_F(ScooterObstaclesTest, AJumpCarriesTheChildOverTheArcWithItsColliderOffAndReturnsTheSameChase) {
    auto chase = Mount();
    auto* jump = Prop<BikeJump>("Ramp");
    jump->transform()->SetPosition({X(boy), 0, 0});
    jump->target = {3, 0, 0};
    jump->curve.AddKey({0, 0});
    jump->curve.AddKey({0.5f, 2});
    jump->curve.AddKey({1, 0});
    const float y0 = boy->transform()->position().y;
    jump->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(StateOf(boy), "State_BikeJump");
    EXPECT_FALSE(BoyCollider()->enabled());
    Step(3);
    EXPECT_GT(boy->transform()->position().y, y0 + 0.5f);
    EXPECT_EQ(StateOf(boy), "State_BikeJump");
    EXPECT_LT(StepUntil([&] { return boy->currentState() == chase; }, 20), 20);  // the same chase object
    EXPECT_TRUE(BoyCollider()->enabled());
    EXPECT_NEAR(TruckX(), X(boy) + chase->basicDistance, 1);  // put back ahead on entering again
}

TEST_F(ScooterObstaclesTest, AJumpLandingBehindTheChildEndsInItsFirstFrame) {
    auto chase = Mount();
    auto* jump = Prop<BikeJump>("Ramp");
    jump->transform()->SetPosition({X(boy) - 4, 0, 0});
    jump->target = {1, 0, 0};
    jump->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(StateOf(boy), "State_BikeJump");
    Step();
    EXPECT_EQ(boy->currentState(), chase);
    EXPECT_TRUE(BoyCollider()->enabled());
}

}  // namespace
}  // namespace tavlin::test
