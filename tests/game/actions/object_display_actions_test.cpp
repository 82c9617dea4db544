// The actions that size, order, switch, spawn and fade objects, each against a small scene.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/animation_actions.h"
#include "game/actions/enable_spawn_actions.h"
#include "game/actions/scale_order_actions.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/pools/pool.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Each test builds a small scene, runs one or more actions directly with a chosen user, and reads
// the result from the objects they changed. Effects that take time are advanced with Step, and
// checks placed before a Step cover what the action does at once. The spawner tests use a fixture
// of their own that adds a camera and a pool.
class ObjectDisplayActionsTest : public ScriptingTest {};

TEST_F(ObjectDisplayActionsTest, ALeftFacingWalkerLeavingTheZoneOnTheLeftKeepsItsFacingAndTheLeftScale) {
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetLocalScale({-1, 1, 1});
    walker->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 1});
    auto* motor = walker->AddComponent<CharacterMotor>();
    auto* zone = GameObject::Create("Zone")->AddComponent<GA_Change_Scale_Progresive>();
    zone->leftScale = {0.5f, 0.5f, 0.5f};
    zone->rightScale = {1, 1, 1};
    zone->leftMargin = 0;
    zone->rightMargin = 4;
    // At x 2 the walker is halfway between the margins 0 and 4, so the size is halfway between 0.5
    // and 1, which is 0.75. The x scale keeps its minus sign because that sign is the facing,
    // while speedMultiplier takes the plain 0.75.
    walker->transform()->SetPosition({2, 0, 0});
    zone->Action(walker);
    EXPECT_FLOAT_EQ(walker->transform()->localScale().x, -0.75f);
    EXPECT_FLOAT_EQ(motor->speedMultiplier, 0.75f);
    walker->transform()->SetPosition({-2, 0, 0});
    // Action is not called again: the zone goes on following the walker it was given. At x -2 the
    // walker is past the left margin, so the scale stops at leftScale instead of shrinking
    // further.
    Step(2);
    EXPECT_EQ(walker->transform()->localScale(), (Vector3{-0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(motor->speedMultiplier, 0.5f);
    // A zone without width gives the left scale instead of dividing by zero.
    zone->rightMargin = 0;
    // Position 3 lies to the right of both margins, which are now 0, so the result shows that the
    // zero-width case is decided before any side is considered.
    EXPECT_EQ(zone->ScaleAt(3), zone->leftScale);
}

TEST_F(ObjectDisplayActionsTest, TheNewerOffsetChangeWinsAndTheOlderSnapsToItsOwnEnd) {
    auto* vertical = GameObject::Create("Walker")->AddComponent<VerticalMovement>();
    vertical->startingOffset = {0, 1, 0};
    vertical->groundCheckOffset = {0, 1, 0};
    auto* up = GameObject::Create("Up")->AddComponent<GA_Vertical_Offset_Change>();
    up->vertical = vertical;
    up->changeAmount = 3;
    up->changeSpeed = 2;
    auto* back = GameObject::Create("Back")->AddComponent<GA_Vertical_Offset_Change>();
    back->vertical = vertical;
    back->followUp = true;
    back->changeSpeed = 2;
    // The offset starts at 1 and changeAmount is added to it, so this change heads for 4. The five
    // steps below must leave it on the way, or the second action would have nothing to interrupt.
    up->Action(child);
    Step(5);
    float midway = vertical->groundCheckOffset.y;
    EXPECT_GT(midway, 1.1f);
    back->Action(child);
    Step();
    // The older change ended on its own goal; the newer moves from there back to the start.
    EXPECT_LT(vertical->groundCheckOffset.y, 4);
    Step(300);
    // With followUp the goal is startingOffset, 1, whatever height the older change had reached.
    // The tolerance lets the movement end about a hundredth short of it.
    EXPECT_NEAR(vertical->groundCheckOffset.y, 1, 0.011f);
    EXPECT_EQ(vertical->changingOffsetIndex, 2);
}

TEST_F(ObjectDisplayActionsTest, OrdersGoToEightNineTenAndBack) {
    GameObject* figure = GameObject::Create("Figure");
    std::vector<engine::MeshRenderer*> meshes;
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(figure->transform());
        meshes.push_back(part->AddComponent<engine::MeshRenderer>());
        meshes.back()->SetSortingOrder(2 + i);
    }
    auto* sprite = figure->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingOrder(1);
    auto* front = GameObject::Create("Front")->AddComponent<GA_Change_Order>();
    front->target = figure;
    front->order = 10;
    auto* back = GameObject::Create("Back")->AddComponent<GA_Change_Order>();
    back->target = figure;
    back->changeToLastValue = true;
    back->otherChanger = front;
    // The highest mesh takes the given order and the others stay below it in their old sequence,
    // so 2, 3, 4 become 8, 9, 10. The sprite is handled apart from the meshes and goes straight
    // from 1 to 10.
    front->Action(child);
    EXPECT_EQ((std::vector<int>{meshes[0]->sortingOrder(), meshes[1]->sortingOrder(), meshes[2]->sortingOrder()}),
              (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(sprite->sortingOrder(), 10);
    // The orders to restore are held by the front action, which is why this one reaches them
    // through otherChanger. It needs no order value of its own.
    back->Action(child);
    EXPECT_EQ((std::vector<int>{meshes[0]->sortingOrder(), meshes[1]->sortingOrder(), meshes[2]->sortingOrder()}),
              (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(sprite->sortingOrder(), 1);
    // Without its changer a restoring action changes nothing.
    back->otherChanger = nullptr;
    front->Action(child);
    back->Action(child);
    // The front action has raised the meshes again by now, so a 10 here shows that the second use
    // of the restoring action left them alone.
    EXPECT_EQ(meshes[2]->sortingOrder(), 10);
}

TEST_F(ObjectDisplayActionsTest, EnableToggleTwiceRestoresAndEnableTrueKeepsEveryCaller) {
    GameObject* lamp = GameObject::Create("Lamp");
    auto* glow = GameObject::Create("Glow")->AddComponent<engine::SpriteRenderer>();
    auto* toggle = GameObject::Create("Toggle")->AddComponent<GA_Enable>();
    // The empty entry must be passed over without stopping the rest. Objects in targets are
    // switched by their active state, components in targetsmono by their enabled flag.
    toggle->targets = {lamp->transform(), nullptr};
    toggle->targetsmono = {glow};
    toggle->Action(child);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(glow->enabled());
    toggle->Action(child);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(glow->enabled());
    auto* on = GameObject::Create("On")->AddComponent<GA_Enable_True>();
    on->targetIsObjectThatUses = true;
    GameObject* boy = GameObject::Create("Boy");
    on->Action(child);
    // Each user is added to targets after the earlier ones instead of replacing them, so the list
    // keeps the order of use.
    on->Action(boy);
    ASSERT_EQ(on->targets.size(), 2u);
    EXPECT_EQ(on->targets[0].get(), child->transform());
    EXPECT_EQ(on->targets[1].get(), boy->transform());
}

// Spawners place objects from the leading camera's view, so the fixture builds one at x 10, y 2
// with a half-height of 5 and an aspect of 2, and makes it current. Spawned objects come from the
// pool, whose spawnedObjects list is what the tests count.
class SpawnerTest : public ScriptingTest {
protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        GameObject* rig = GameObject::Create("Rig");
        rig->transform()->SetPosition({10, 2, -10});
        auto* view = rig->AddComponent<engine::Camera>();
        view->orthographicSize = 5;
        view->SetAspect(2);
        auto* trip = rig->AddComponent<TripCamera>();
        trip->cameraMain = view;
        auto* follow = rig->AddComponent<Pelvorn>();
        follow->myTripCamera = trip;
        Pelvorn::currentCamera = follow;
        GameObject* enemy = GameObject::Create("Enemy");
        enemy->SetActive(false);
        pool = GameObject::Create("Pool")->AddComponent<Pool>();
        pool->pooledPrefab = enemy;
    }
    void TearDown() override {
        // currentCamera is static and would otherwise still point at this test's rig after the
        // scene is gone.
        Pelvorn::currentCamera = nullptr;
        ScriptingTest::TearDown();
    }
    Pool* pool = nullptr;
};

TEST_F(SpawnerTest, AUseExactlyAtTheCooldownSpawnsAndOneBeforeDoesNot) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<GA_SpawnOutsideScreen>();
    spawner->pool = pool;
    spawner->spawnCooldown = 0.5f;
    spawner->spawnOffset = 1;
    spawner->spawnRight = true;
    spawner->zDepth = 3;
    spawner->Action(child);
    ASSERT_EQ(pool->spawnedObjects.size(), 1u);
    // Half-width 5 x 2 = 10, one further: x 21; z from zDepth.
    EXPECT_EQ(pool->spawnedObjects[0]->transform()->position(), (Vector3{21, 2, 3}));
    // The counter is set by hand instead of by stepping, so that the limit can be hit exactly:
    // 0.25 is under the cooldown of 0.5 and is refused, while 0.5 itself is accepted.
    spawner->currentCooldown = 0.25f;
    spawner->Action(child);
    EXPECT_EQ(pool->spawnedObjects.size(), 1u);
    spawner->currentCooldown = 0.5f;
    spawner->Action(child);
    EXPECT_EQ(pool->spawnedObjects.size(), 2u);
    std::string record = spawner->ProcessSave();
    // The accepted use does not reset the counter at once, so the record still holds 0.5 beside
    // onCooldown. The closing brace in the pattern also fixes these two fields as the last of the
    // record.
    EXPECT_NE(record.find(R"(,"onCooldown":true,"currentCooldown":0.5})"), std::string::npos) << record;
}

TEST_F(SpawnerTest, ASeriesOfThreeComesOneIntervalApartAndAFourthUseAddsAFourth) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<GA_SpawnOutsideScreenIntervals>();
    spawner->pool = pool;
    spawner->howManyObjects = 3;
    spawner->spawnInterval = 0.2f;
    spawner->Action(child);
    // The first object comes with the use itself, before any Step. Three steps are still short of
    // the 0.2 interval, and the thirty after them leave room for more than two further objects, so
    // the count of 3 shows that the series ends by itself.
    EXPECT_EQ(spawner->currentSpanNumber, 1);
    Step(3);
    EXPECT_EQ(spawner->currentSpanNumber, 1);
    Step(30);
    EXPECT_EQ(spawner->currentSpanNumber, 3);
    std::string record = spawner->ProcessSave();
    EXPECT_EQ(pool->spawnedObjects.size(), 3u);
    Step(10);
    // Once the series is complete, another use adds a single object instead of starting three
    // more. The record was taken before it, which is why restoring brings the count back from 4 to
    // 3.
    spawner->Action(child);
    EXPECT_EQ(spawner->currentSpanNumber, 4);
    // A restored spawner goes on with the saved count.
    spawner->RestoreFromSave(record);
    EXPECT_EQ(spawner->currentSpanNumber, 3);
    EXPECT_TRUE(spawner->activated);
}

TEST_F(ObjectDisplayActionsTest, AFadeFrameOutsideTheOpenRangeChangesNothingAndTheLastStepSetsTheGoal) {
    auto* renderer = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    renderer->SetColor({1, 1, 1, 1});
    auto* fade = GameObject::Create("Fade")->AddComponent<GA_Skeleton_Fade>();
    fade->additionRenderers = {renderer};
    // From 1 towards 2: every frame's alpha is past 1, so nothing changes until the goal.
    fade->targetAlpha = 2;
    fade->timeToTarget = 0.2f;
    fade->Action(child);
    Step(3);
    EXPECT_FLOAT_EQ(renderer->color().a, 1);
    Step(10);
    // The goal is written as given, without the range test applied to the frames before it, so an
    // alpha of 2 reaches the renderer.
    EXPECT_FLOAT_EQ(renderer->color().a, 2);
}

}  // namespace
}  // namespace tavlin::test
