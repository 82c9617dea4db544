/*
 * Checks the manager that steps registered clients once per frame: how it is created, how long it
 * lives, which time step it passes on, and how its slot table behaves. The instance() call creates
 * a manager when there is none, while existing() only reports the present one.
 */
#include "game/core/update_manager.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

// Counts its steps and adds up the time, so a step with no time can be told from a missed one.
struct TimedClient : IManualUpdate {
    int steps = 0;
    float total = 0;
    void ExecuteStep(float time) override {
        ++steps;
        total += time;
    }
};

class UpdateManagerTest : public test::RootTest {};

TEST_F(UpdateManagerTest, IsMadeOnFirstUseOnItsOwnPersistentObject) {
    UpdateManager* manager = UpdateManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "UpdateManager");
    EXPECT_EQ(manager->capacity(), 1100);
    EXPECT_EQ(UpdateManager::instance(), manager);
    // It survives a scene change.
    EnterScene(1);
    Step();
    // Asking existing() matters here, since instance() would make a new manager if the first were
    // lost.
    EXPECT_EQ(UpdateManager::existing(), manager);
}

TEST_F(UpdateManagerTest, AManagerPlacedInASceneHasTheSameTable) {
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<UpdateManager>();
    // The 10 passed here does not shrink the table.
    placed->Initialize(10, true);
    EXPECT_EQ(placed->capacity(), 1100);
    EXPECT_EQ(UpdateManager::instance(), placed);
}

TEST_F(UpdateManagerTest, StepsEveryFrameWithTheScaledTimeStepWhateverTheGate) {
    TimedClient client;
    UpdateManager::instance()->Register(&client, true);
    Step(3);
    EXPECT_EQ(client.steps, 3);
    EXPECT_NEAR(client.total, 3 * engine::Engine::kHeadlessFrame, 1e-6);
    // A paused game still steps its clients, with a time step of 0; no root, gate shut.
    EXPECT_FALSE(TavlinGame::gameplayReady());
    engine::Time::SetTimeScale(0);
    float before = client.total;
    Step(2);
    EXPECT_EQ(client.steps, 5);
    EXPECT_EQ(client.total, before);
}

TEST_F(UpdateManagerTest, ADestroyedManagerIsReplacedByAFreshEmptyOne) {
    TimedClient client;
    UpdateManager* old = UpdateManager::instance();
    int id = old->Register(&client, true);
    EXPECT_EQ(id, 0);
    engine::DestroyNow(old->gameObject());
    EXPECT_EQ(UpdateManager::existing(), nullptr);
    // The client leaving late must not free a slot in the new table.
    UpdateManager* fresh = UpdateManager::instance();
    ASSERT_NE(fresh, nullptr);
    // The id 0 came from the destroyed manager. Removing it here must leave 1100 free slots, not
    // 1101, and the next registration must still receive 0.
    fresh->Remove(id);
    EXPECT_EQ(fresh->slots().freeCount(), 1100);
    EXPECT_EQ(fresh->Register(&client, true), 0);
}

}  // namespace
}  // namespace tavlin
