// The drone cloud's attack series against a spawner that only records, its departure sweep with
// and without the Zeta trigger, and moving a drone that may be busy chasing.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "game/actions/drone_actions.h"
#include "game/actions/drone_cloud.h"
#include "game/enemies/drones/attack_drones_spawner.h"
#include "game/enemies/drones/drone_attack_states.h"
#include "game/enemies/drones/drone_patrol_states.h"
#include "tests/game/counting_action.h"
#include "tests/game/enemies/drone_fixture.h"

namespace tavlin::test {
namespace {

// Records which entry was launched (told by its delay) and when.
class RecordingSpawner : public AttackDronesSpawner {
public:
    // Pairs of entry index and game time, in the order of the launches.
    std::vector<std::pair<int, float>> launched;
    // The delay serves as a label here: Spawner gives entry i the delay i, so casting it back
    // yields the index. Null is returned because no drone is made, and the series has to carry on
    // without one.
    DroneController* Spawn(DroneChaseAttackData data) override {
        launched.emplace_back(static_cast<int>(data.delay), engine::Time::time());
        return nullptr;
    }
};

// Drives the drone cloud action in large time steps and checks when it launches, what its sweep
// triggers and whether an earlier series is stopped. Cloud and Spawner build the two sides: an
// action with its cloud object, and a spawner that writes down launches instead of making drones.
// The last test is separate and covers moving a drone while it is in different states.
class DroneCloudTest : public DroneTest {
protected:
    // A quarter is exact in binary, so adding it up gathers no rounding error while the clock
    // stays small. The wait of 1.5 seconds, for example, is six steps.
    static constexpr float kQuarter = 0.25f;  // every wait of the series is a whole number of these

    GA_Start_Drone_Cloud* Cloud(int wave, engine::Vector3 at = {}) {
        engine::GameObject* cloud = engine::GameObject::Create("Cloud");
        cloud->transform()->SetLocalPosition(at);
        // Starts inactive so that its activation by the action can be checked. The action sits on
        // an object of its own and is not switched off along with it.
        cloud->SetActive(false);
        auto* action = engine::GameObject::Create("Cloud action")->AddComponent<GA_Start_Drone_Cloud>();
        action->droneCloud = cloud;
        action->withWave = wave;
        return action;
    }
    RecordingSpawner* Spawner(int entries) {
        auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<RecordingSpawner>();
        for (int i = 0; i < entries; ++i) {
            DroneChaseAttackData d;
            // Labels the entry with its own index, which RecordingSpawner reads back.
            d.delay = static_cast<float>(i);
            spawner->attackdata.push_back(d);
        }
        return spawner;
    }
};

TEST_F(DroneCloudTest, EachSeriesLaunchesItsEntriesAtItsTimes) {
    struct Case {
        int wave;
        std::map<int, int> counts;   // entry -> launches
        std::vector<float> times;    // seconds after the use, one per step
    };
    // The first series uses entries 0 to 2 and makes ten launches at six moments; the second uses
    // entries 3 to 5 and makes seven.
    for (const Case& c : {Case{1, {{0, 4}, {1, 3}, {2, 3}}, {3, 7, 11, 17, 23, 29}},
                          Case{2, {{3, 3}, {4, 3}, {5, 1}}, {1.5f, 5.5f, 9.5f, 13.5f, 17.5f, 21.5f}}}) {
        SCOPED_TRACE(c.wave);
        auto* action = Cloud(c.wave);
        RecordingSpawner* spawner = Spawner(6);
        action->attackSpawner = spawner;
        // The clock runs on from one row to the next, so times are measured from the moment of use
        // and not from zero.
        const float start = engine::Time::time();
        action->Action(nullptr);
        EXPECT_TRUE(action->droneCloud->activeSelf());
        // 160 steps of a quarter second make 40 seconds, past the last expected launch at 29, so a
        // surplus one would also be recorded.
        Step(40 * 4, kQuarter);
        std::map<int, int> counts;
        std::vector<float> times;
        for (auto [entry, at] : spawner->launched) {
            ++counts[entry];
            // Launches made in the same step carry the same time and are merged into one entry,
            // which is how ten launches become six times.
            if (times.empty() || at - start != times.back()) times.push_back(at - start);
        }
        EXPECT_EQ(counts, c.counts);
        ASSERT_EQ(times.size(), c.times.size());
        for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1e-3f) << "step " << i + 2;
    }
}

TEST_F(DroneCloudTest, ASeriesWithTooFewEntriesIsRefusedWithTheActionsName) {
    engine::LogCapture log;
    auto* action = Cloud(2);
    // One entry short: the second series reaches index 5, so it needs six.
    RecordingSpawner* spawner = Spawner(5);
    action->attackSpawner = spawner;
    action->Action(nullptr);
    // Forty seconds would cover the whole series, so an empty record means that it never started,
    // not that it is late.
    Step(40, 1);
    EXPECT_TRUE(spawner->launched.empty());
    EXPECT_TRUE(log.Contains("GA_Start_Drone_Cloud Cloud action needs a spawner with 6 attack entries"));
}

TEST_F(DroneCloudTest, TheZetaTriggerBeforeTheAccelerationLeavesTheSweepHarmless) {
    for (bool zeta : {false, true}) {
        SCOPED_TRACE(zeta);
        // Already at height 11: the sweep goes straight to its five-second wait.
        auto* action = Cloud(0, {-60, 11, 2});
        auto* earlier = Cloud(1);
        // Three entries are enough for the first series. Its first launch comes 3 seconds after
        // the use, so the sweep has time to stop it before anything is recorded.
        earlier->attackSpawner = Spawner(3);
        earlier->Action(nullptr);
        action->prev = earlier;
        engine::GameObject* influence = engine::GameObject::Create("Influence");
        influence->transform()->SetLocalPosition({-10, 0, 5});
        action->influence = influence;
        auto* falseButton = engine::GameObject::Create("False button")->AddComponent<CountingAction>();
        auto* gameOver = engine::GameObject::Create("Game over")->AddComponent<CountingAction>();
        action->falseButton = falseButton;
        action->GAMEOVER = gameOver;

        action->Action(nullptr);
        // One second in, which leaves the trigger time to act before the wait is over.
        Step(4, kQuarter);  // into the five-second wait
        if (zeta) {
            auto* trigger = engine::GameObject::Create("Zeta zone")->AddComponent<GA_Dron_Activate_Zeta_Protocol>();
            trigger->go = action;
            engine::GameObject* part = engine::GameObject::Create("Drone part");
            part->SetTag("ZetaProtocol");
            auto* collider = part->AddComponent<engine::BoxCollider2D>();
            part->AddComponent<OverRideDronProtocolZeta>();
            // Called by hand with the part's collider, so the result does not depend on two bodies
            // meeting in the physics step.
            trigger->OnTriggerEnter2D(collider);
            EXPECT_FALSE(collider->enabled()) << "it triggers once";
        }
        // Another 30 seconds, enough for the wait, the sweep and the camera slide to finish.
        Step(120, kQuarter);
        // The trigger holds back both follow-up actions. The position checks below are the same
        // for both passes, because the sweep itself still takes place.
        EXPECT_EQ(falseButton->runs, zeta ? 0 : 1);
        EXPECT_EQ(gameOver->runs, zeta ? 0 : 1);
        if (!zeta) {
            EXPECT_EQ(gameOver->lastCaller, action->droneCloud.get());
        }
        EXPECT_NEAR(action->droneCloud->transform()->localPosition().x, -8, 1e-3f) << "the sweep ran through";
        EXPECT_FLOAT_EQ(action->droneCloud->transform()->localPosition().z, 2);
        // The slide stops on the first step that reaches x -2 (steps of 1.25 here).
        EXPECT_GE(influence->transform()->localPosition().x, -2) << "the camera slide ran";
        // The upper bound is -2 plus one step of 1.25. Starting from -10, six steps give -2.5 and
        // the seventh gives -1.25, where the slide ends.
        EXPECT_LT(influence->transform()->localPosition().x, -0.75f);
        EXPECT_FLOAT_EQ(influence->transform()->localPosition().z, 5);
        // The cast is valid because Spawner makes every spawner used here a RecordingSpawner.
        EXPECT_TRUE(static_cast<RecordingSpawner*>(earlier->attackSpawner.get())->launched.empty())
            << "the sweep stopped the earlier series before its first launch";
    }
}

TEST_F(DroneCloudTest, MovingADroneLeavesAChasingOneAloneOnlyWhenItIgnoresScripts) {
    struct Case {
        bool following;  // in DroneState_Follow, else playing an animation
        bool ignore;     // chaseIgnoreGA
        bool moved;
    };
    // A drone stays put only if it is following and also set to ignore scripts; changing either
    // condition lets the move through.
    for (Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.following << c.ignore);
        DroneController* drone = Drone(0, 5);
        Frames(2);
        drone->chaseIgnoreGA = c.ignore;
        if (c.following)
            drone->stateMachine->ForceState(std::make_shared<DroneState_Follow>());
        else
            drone->stateMachine->ForceState(std::make_shared<DroneState_PlayAnim>());
        const std::string before = DroneStateName(drone);
        engine::GameObject* at = engine::GameObject::Create("Move");
        at->transform()->SetPosition({10, 0, 0});
        auto* move = at->AddComponent<GA_MoveDrone>();
        move->controler = drone;
        move->nextPosition = {2, 6, 0};
        move->Action(nullptr);
        // The next position counts from the action's own object: 10 plus 2 gives 12. These values
        // are exact in floating point, so a plain comparison will do.
        EXPECT_EQ(drone->transform()->position().x == 12, c.moved);
        // Being moved must not knock the drone out of what it was doing, so its state is the same
        // whether or not it moved.
        EXPECT_EQ(DroneStateName(drone), before);
        EXPECT_TRUE(drone->enabled());
        // SetUp is not repeated in this loop, so each row removes its own drone and mover before
        // the next begins.
        engine::DestroyNow(drone->gameObject());
        engine::DestroyNow(at);
    }
}

}  // namespace
}  // namespace tavlin::test
