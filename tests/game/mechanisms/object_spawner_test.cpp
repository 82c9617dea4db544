// The timed spawner: its timetable, the single reused object, its record and restore; and the
// thrown prop that spins once fired.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/ai_behaviour_orders.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_order_starters.h"
#include "game/mechanisms/add_force.h"
#include "game/mechanisms/object_spawner.h"
#include "game/pools/pool.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Runs the spawner both by its clock and by direct calls to Spawn(), and counts the results in the
// pool's spawnedObjects. Spawner() sets up a switched-off model, the spawner at (3, 4) and a pool
// of its own; the tests then change the settings before the first Step(), which is when the
// spawner checks its timetable. The last test needs no spawner and fires a single prop.
class ObjectSpawnerTest : public ChildrenTest {
protected:
    ObjectSpawner* Spawner(std::vector<float> times) {
        engine::GameObject* model = engine::GameObject::Create("Crate");
        // The depth of 2 differs from the spawner's 0, so a spawned object shows where each
        // coordinate came from: x and y from the spawner, z from the model.
        model->transform()->SetPosition({0, 0, 2});
        model->SetActive(false);
        engine::GameObject* o = engine::GameObject::Create("Spawner");
        o->transform()->SetPosition({3, 4, 0});
        auto* s = o->AddComponent<ObjectSpawner>();
        s->objectToSpawn = model;
        s->timeList = std::move(times);
        s->pool = engine::GameObject::Create("Pool")->AddComponent<Pool>();
        return s;
    }
};

TEST_F(ObjectSpawnerTest, AnEmptyTimetableSpawnsEverySecondUnderTheSpawner) {
    ObjectSpawner* s = Spawner({});
    Step(4, 0.25f);  // 1 s exactly is not yet past the interval
    ASSERT_EQ(s->timeList, std::vector<float>{1});
    EXPECT_TRUE(s->pool->spawnedObjects.empty());
    // The fifth quarter second brings the clock to 1.25 s, the first value past the 1 s interval.
    Step(1, 0.25f);
    ASSERT_EQ(s->pool->spawnedObjects.size(), 1u);
    engine::GameObject* first = s->pool->spawnedObjects[0].get();
    EXPECT_EQ(first->transform()->position(), (engine::Vector3{3, 4, 2}));
    EXPECT_EQ(first->transform()->parent(), s->transform());
    Step(5, 0.25f);
    EXPECT_EQ(s->pool->spawnedObjects.size(), 2u);
}

TEST_F(ObjectSpawnerTest, OneLoopedObjectIsFetchedOnceAndBroughtBack) {
    ObjectSpawner* s = Spawner({0.5f});
    s->loopOneObject = true;
    s->setThisAsObjectParent = false;
    Step(1);
    s->Spawn();
    ASSERT_EQ(s->pool->spawnedObjects.size(), 1u);
    engine::GameObject* crate = s->spawned.get();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform()->parent(), nullptr);
    // The crate is moved on all three axes. The next Spawn() brings x and y back to the spawner
    // but leaves the depth at 7, and the pool's count stays at one.
    crate->transform()->SetPosition({-20, -5, 7});
    s->Spawn();
    EXPECT_EQ(s->pool->spawnedObjects.size(), 1u);
    EXPECT_EQ(crate->transform()->position(), (engine::Vector3{3, 4, 7}));
}

TEST_F(ObjectSpawnerTest, TimerBeyondTheListStartsAtTheLastEntryAlsoFromASave) {
    ObjectSpawner* s = Spawner({0.5f, 2});
    // currentTimer is an index into the timetable. With two entries, 9 is cut down to 1, so the
    // interval becomes the last entry, 2; the 5 in the restored record is cut down in the same
    // way.
    s->currentTimer = 9;
    s->loopOneObject = true;
    Step(1);
    EXPECT_EQ(s->currentTimer, 1);
    EXPECT_FLOAT_EQ(s->currentmaxTime, 2);
    s->Spawn();
    // 0.75 is exact in binary, so the saved text can be compared character by character.
    s->currentTime = 0.75f;
    EXPECT_EQ(s->ProcessSave(), R"({"currentTime":0.75,"currentTimer":1})");
    s->RestoreFromSave(R"({"currentTime":0.25,"currentTimer":5})");
    EXPECT_EQ(s->currentTimer, 1);
    EXPECT_FLOAT_EQ(s->currentTime, 0.25f);
    EXPECT_EQ(s->spawned.get(), nullptr);  // the next spawn takes a fresh one
    s->RestoreFromSave("");
    EXPECT_FLOAT_EQ(s->currentTime, 0.25f);
}

TEST_F(ObjectSpawnerTest, ASpawnedWalkerTakesTheSpawnersSpeedAndRoute) {
    ObjectSpawner* s = Spawner({5});
    s->speed = 7;
    // The route sits on the spawner itself, and the walker must end up pointing to this very
    // component, not to a copy.
    auto* route = s->gameObject()->AddComponent<AI_Behaviour_Goto>();
    engine::GameObject* model = s->objectToSpawn.get();
    // The walker's parts go on the model before Spawn(), because the spawned object gets its
    // components from there.
    model->AddComponent<CharacterMotor>();
    model->AddComponent<EnemyController>();
    model->AddComponent<StartBehaviour>();
    Step(1);
    s->Spawn();
    ASSERT_EQ(s->pool->spawnedObjects.size(), 1u);
    engine::GameObject* walker = s->pool->spawnedObjects[0].get();
    auto* motor = walker->GetComponent<CharacterMotor>();
    EXPECT_FLOAT_EQ(motor->maxSpeed, 7);
    // The current limit has to follow the maximum, or the walker would set off at the speed it had
    // before.
    EXPECT_FLOAT_EQ(motor->currentmaxSpeed, 7);
    EXPECT_EQ(walker->GetComponent<StartBehaviour>()->nextBehaviour.get(), route);
}

TEST_F(ObjectSpawnerTest, AFiredPropFliesAndSpinsFromItsOwnAngle) {
    engine::GameObject* o = engine::GameObject::Create("Eye");
    // The starting angle is not zero, so a spin that began from 0 instead of the prop's own angle
    // would show.
    o->transform()->SetEulerAngles({0, 0, 30});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* prop = o->AddComponent<addForce>();
    prop->x = 2;
    prop->y = 5;
    prop->rotation = 90;
    Step(1);
    EXPECT_NEAR(prop->rotate, 30, 1e-3f);
    EXPECT_FALSE(prop->fired);
    prop->Fire();
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    // The spin adds 90 degrees per second: a quarter second gives 22.5, and 30 + 22.5 = 52.5. The
    // frame before Fire() added nothing.
    Step(1, 0.25f);
    EXPECT_NEAR(prop->rotate, 52.5f, 1e-3f);
}

}  // namespace
}  // namespace tavlin::test
