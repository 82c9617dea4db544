/*
 * Checks how a pool lends objects out and takes them back: filling at start, capacity, checkpoint
 * counts, and the fate of destroyed or surplus objects. SetUp makes an inactive template, and
 * MakePool builds a pool around it and switches it on once its fields are set. The pool works as a
 * stack: unusedObjects holds the free objects, current counts the filled slots and so also indexes
 * the top one, and spawnedObjects lists what the pool owns, free or handed out. The tests fetch,
 * return or restore, then compare these with the state of the objects themselves.
 */
#include "game/pools/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/pools/copy_poolable.h"
#include "game/pools/pool_return_trigger.h"
#include "game/pools/simple_poolable.h"
#include "game/registration.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;

class PoolTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        templ = GameObject::Create("Rocket");
        templ->AddComponent<SimplePoolable>();
        templ->SetActive(false);
    }
    // The pool's fields are set before it is created, as a scene file would.
    Pool* MakePool(int max = 10, bool spawnOnStart = false, std::vector<GameObject*> authored = {}) {
        GameObject* o = GameObject::Create("Pool");
        o->transform()->SetPosition({5, 1, 0});
        o->SetActive(false);
        Pool* p = o->AddComponent<Pool>();
        p->MAX = max;
        // templ is read at the time of the call, so a test that wants another template must
        // replace it before calling MakePool.
        p->pooledPrefab = templ;
        p->spawnOnStart = spawnOnStart;
        for (GameObject* a : authored) p->spawnedObjects.emplace_back(a);
        // Activation starts the pool, so spawnOnStart copies and authored objects are already on
        // the stack when this returns.
        o->SetActive(true);
        return p;
    }
    GameObject* templ = nullptr;
};

// Free objects sit in slots 1 to MAX - 1, so a MAX of 10 has room for nine. Fetching is not
// limited by MAX: all twelve go out, and the surplus 12 - 9 = 3 is destroyed only on return.
TEST_F(PoolTest, TwelveOutAndBackWithMaxTenKeepNineAndDestroyThree) {
    Pool* pool = MakePool();
    // Refs instead of raw pointers, because a Ref tests false once its object is destroyed; the
    // count of survivors below depends on that.
    std::vector<engine::Ref<GameObject>> out;
    for (int i = 0; i < 12; ++i) out.emplace_back(pool->Fetch<SimplePoolable>()->gameObject());
    EXPECT_EQ(pool->spawnedObjects.size(), 12u);
    for (auto& o : out) {
        EXPECT_TRUE(o->activeSelf());
        o->GetComponent<SimplePoolable>()->ReturnToPool();
    }
    // The frame lets the destruction of the surplus objects take effect before they are counted.
    Step();
    int alive = 0;
    for (auto& o : out)
        if (o) {
            ++alive;
            EXPECT_FALSE(o->activeSelf());
            EXPECT_EQ(o->transform()->parent(), pool->transform());
            // 5 is the x that MakePool gives the pool, so a returned object rests at its pool.
            EXPECT_FLOAT_EQ(o->transform()->position().x, 5);
        }
    EXPECT_EQ(alive, 9);
    EXPECT_EQ(pool->current, 9);
    EXPECT_EQ(pool->spawnedObjects.size(), 9u);
}

TEST_F(PoolTest, SpawnOnStartFillsTheStackAndFetchesInstantiateNothing) {
    Pool* pool = MakePool(10, true);
    EXPECT_EQ(pool->current, 9);
    EXPECT_EQ(pool->spawnedObjects.size(), 9u);
    for (int i = 0; i < 9; ++i) ASSERT_NE(pool->Fetch<SimplePoolable>(), nullptr);
    EXPECT_EQ(pool->spawnedObjects.size(), 9u);
    // The stack is empty after nine fetches, so this tenth one has to make a copy and the owned
    // list grows to 10.
    pool->Fetch<SimplePoolable>();
    EXPECT_EQ(pool->spawnedObjects.size(), 10u);
}

// A pool copying itself, or an object holding it, would fill without end: refused, logged.
TEST_F(PoolTest, APrefabThatHoldsThePoolIsRefused) {
    // The first pass gives the pool its own object as prefab, the second the parent above it; a
    // copy of either would contain another pool that fills itself at start.
    for (bool parentHolds : {false, true}) {
        GameObject* holder = GameObject::Create("Holder");
        GameObject* o = GameObject::Create("Pool");
        o->SetActive(false);
        if (parentHolds) o->transform()->SetParent(holder->transform());
        Pool* p = o->AddComponent<Pool>();
        p->MAX = 4;
        p->spawnOnStart = true;
        p->pooledPrefab = parentHolds ? holder : o;
        // Capture begins before activation, so it covers both the fill at start and the later
        // fetch.
        engine::LogCapture log;
        o->SetActive(true);
        EXPECT_TRUE(p->spawnedObjects.empty()) << parentHolds;
        EXPECT_EQ(p->FetchObject(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "the object to copy holds the pool itself")) << parentHolds;
    }
}

// A, B and C are pushed in list order, which leaves C on top and makes the fetch order C, B, A.
// The fourth fetch finds the stack empty and makes a copy, and that copy comes back first once it
// has been returned.
TEST_F(PoolTest, AuthoredObjectsGoOutLastListedFirstAndReturnGivesTheSameBack) {
    std::vector<GameObject*> authored;
    for (const char* n : {"A", "B", "C"}) {
        GameObject* a = GameObject::Create(n);
        a->AddComponent<SimplePoolable>();
        authored.push_back(a);
    }
    Pool* pool = MakePool(10, false, authored);
    EXPECT_EQ(pool->current, 3);
    EXPECT_EQ(authored[0]->GetComponent<SimplePoolable>()->pool.get(), pool);
    EXPECT_EQ(pool->FetchObject(), authored[2]);
    EXPECT_EQ(pool->FetchObject(), authored[1]);
    EXPECT_EQ(pool->FetchObject(), authored[0]);
    GameObject* made = pool->FetchObject();
    EXPECT_EQ(pool->spawnedObjects.size(), 4u);
    pool->Return(made);
    EXPECT_EQ(pool->FetchObject(), made);
}

// With nine free, the top is slot 9. Its object is destroyed, so the fetch drops that slot and
// takes slot 8, and current goes from 9 to 7 in a single call.
TEST_F(PoolTest, FetchSkipsDestroyedEntries) {
    Pool* pool = MakePool(10, true);
    GameObject* top = pool->unusedObjects[9].get();
    GameObject* below = pool->unusedObjects[8].get();
    engine::DestroyNow(top);
    EXPECT_EQ(pool->FetchObject(), below);
    EXPECT_EQ(pool->current, 7);
}

TEST_F(PoolTest, SaveRecordsTheFreeCountOnlyWhenAsked) {
    Pool* pool = MakePool();
    EXPECT_EQ(pool->ProcessSave(), "");
    pool->saveCurrent = true;
    EXPECT_EQ(pool->ProcessSave(), "0");
    pool->Return(pool->FetchObject());
    EXPECT_EQ(pool->ProcessSave(), "1");
    engine::LogCapture log;
    // One record is not a number and the other exceeds the stack's capacity. Each logs one error
    // and leaves the count at 1, whereas 0 further down is a valid count and is applied.
    pool->RestoreFromSave("x7");
    pool->RestoreFromSave("99");
    EXPECT_EQ(pool->current, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    pool->RestoreFromSave("0");
    EXPECT_EQ(pool->current, 0);
}

// After the returns slots 1 to 3 hold made[0], made[1], made[2]. Two fetches lower current to 1
// but leave the references in slots 2 and 3, so raising the count to 3 again exposes the same
// objects in the same order.
TEST_F(PoolTest, RestoredCountHandsOutTheObjectsThatWereFreeAtTheCheckpoint) {
    Pool* pool = MakePool();
    pool->saveCurrent = true;
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) made.push_back(pool->FetchObject());
    for (GameObject* o : made) pool->Return(o);
    const std::string saved = pool->ProcessSave();
    ASSERT_EQ(saved, "3");
    GameObject* first = pool->FetchObject();
    GameObject* second = pool->FetchObject();
    // The two objects' own records bring them back inactive; the pool brings back its count.
    first->SetActive(false);
    second->SetActive(false);
    pool->RestoreFromSave(saved);
    EXPECT_EQ(pool->FetchObject(), first);
    EXPECT_EQ(pool->FetchObject(), second);
    EXPECT_EQ(pool->FetchObject(), made[0]);
    EXPECT_EQ(pool->spawnedObjects.size(), 3u) << "no copy was made";
    EXPECT_NE(pool->FetchObject(), first) << "an object handed out is not handed out again";
    EXPECT_EQ(pool->spawnedObjects.size(), 4u);
}

// The slots start as made[0], made[1], made[2]. Both fetches empty slots 3 and 2, then returning
// a, which is made[2], overwrites slot 2. A count of 3 now covers a twice, so its second entry
// must be passed over and made[0] comes next.
TEST_F(PoolTest, RestoredCountNeverHandsOneObjectOutTwice) {
    Pool* pool = MakePool();
    pool->saveCurrent = true;
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) made.push_back(pool->FetchObject());
    for (GameObject* o : made) pool->Return(o);
    GameObject* a = pool->FetchObject();
    pool->FetchObject();
    pool->Return(a);  // the slot below now holds it as well as its old slot
    pool->RestoreFromSave("3");
    EXPECT_EQ(pool->FetchObject(), a);
    EXPECT_EQ(pool->FetchObject(), made[0]);
}

// With no count to go by, the pool collects what it owns, including an object that was moved out
// from under it. Five objects give a count of 5; the sixth fetch has to make a new copy, and the
// pairwise comparison shows that no object was handed out twice.
TEST_F(PoolTest, RestoreWithoutCountBringsEverythingBackOnceEach) {
    Pool* pool = MakePool();
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool->FetchObject());
    pool->Return(out[0]);  // free before the restore: must not stand twice on the stack
    out[1]->transform()->SetParent(nullptr);
    pool->RestoreFromSave("");
    EXPECT_EQ(pool->current, 5);
    EXPECT_FALSE(out[1]->activeSelf());
    EXPECT_EQ(out[1]->transform()->parent(), pool->transform());
    std::vector<GameObject*> handed;
    for (int i = 0; i < 6; ++i) handed.push_back(pool->FetchObject());
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) EXPECT_NE(handed[i], handed[j]);
    EXPECT_EQ(pool->spawnedObjects.size(), 6u);
}

// A MAX of 4 leaves room for three, so two of the five collected objects are destroyed and also
// leave spawnedObjects.
TEST_F(PoolTest, RestoreWithoutCountDestroysWhatTheStackHasNoRoomFor) {
    Pool* pool = MakePool(4);
    std::vector<engine::Ref<GameObject>> out;
    for (int i = 0; i < 5; ++i) out.emplace_back(pool->FetchObject());
    pool->RestoreFromSave("");
    Step();
    EXPECT_EQ(pool->current, 3);
    EXPECT_EQ(pool->spawnedObjects.size(), 3u);
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](auto& r) { return static_cast<bool>(r); }), 3);
}

TEST_F(PoolTest, CopyPoolableTakesTheTemplateLayoutBack) {
    templ = GameObject::Create("Pipe");
    templ->AddComponent<CopyPoolable>();
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(templ->transform());
    part->transform()->SetLocalPosition({1, 2, 0});
    GameObject* bit = GameObject::Create("Bit");
    bit->transform()->SetParent(part->transform());
    bit->transform()->SetLocalScale({2, 2, 1});
    // Set after parenting, so the local position is exactly zero whatever SetParent did to it.
    bit->transform()->SetLocalPosition({0, 0, 0});
    Pool* pool = MakePool();
    GameObject* o = pool->FetchObject();
    engine::Transform* p = o->transform()->GetChild(0);
    // Both levels below the root are disturbed, so the checks show that the layout is restored for
    // the grandchild as well as the direct child.
    p->SetLocalPosition({9, 9, 0});
    p->GetChild(0)->SetLocalScale({1, 1, 1});
    p->GetChild(0)->SetLocalPosition({3, 0, 0});
    o->GetComponent<CopyPoolable>()->ReturnToPool();
    EXPECT_FLOAT_EQ(p->localPosition().x, 1);
    EXPECT_FLOAT_EQ(p->localPosition().y, 2);
    EXPECT_FLOAT_EQ(p->GetChild(0)->localScale().x, 2);
    EXPECT_FLOAT_EQ(p->GetChild(0)->localPosition().x, 0);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(pool->current, 1);
}

// An object that was never pooled has no stack to go to, yet returning it must still switch it off
// and raise its event exactly once.
TEST_F(PoolTest, WithoutAPoolReturningOnlyDeactivates) {
    int raised = 0;
    GameObject* o = GameObject::Create("Loose");
    auto* s = o->AddComponent<SimplePoolable>();
    s->OnReturnedToPool += [&] { ++raised; };
    s->ReturnToPool();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(raised, 1);
}

TEST_F(PoolTest, ReturnTriggerSendsBackAnObjectWhoseColliderIsOnAChild) {
    Pool* pool = MakePool();
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({20, 0, 0});
    zone->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    zone->AddComponent<PoolReturnTrigger>();
    GameObject* rocket = pool->FetchObject();
    // Unparented first, so the rocket moves into the zone independently of the pool.
    rocket->transform()->SetParent(nullptr);
    rocket->transform()->SetPosition({20, 0, 0});
    GameObject* body = GameObject::Create("Body");
    // The false keeps the body's local placement, which puts it on the rocket inside the zone. The
    // collider sits here while SimplePoolable sits on the parent, so the trigger has to look up
    // the hierarchy.
    body->transform()->SetParent(rocket->transform(), false);
    // Without gravity the body stays in the zone for the frames that the physics needs to report
    // the contact.
    body->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    body->AddComponent<engine::BoxCollider2D>();
    Step(3);
    EXPECT_FALSE(rocket->activeSelf());
    EXPECT_EQ(pool->current, 1);
}

}  // namespace
}  // namespace tavlin
