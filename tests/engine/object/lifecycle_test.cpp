/*
 * Tests the life of objects and components: the order of their calls, destruction at once and
 * deferred, references that turn null, searches and reparenting. Probe appends its id and the name
 * of the call to the shared list, which SetUp empties after the engine is set up. A test builds
 * objects, then steps frames or destroys something, and compares the list. Where only a later
 * phase matters, the list is cleared again just before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

std::vector<std::string> calls;

// On an active object Awake and OnEnable run inside AddComponent, before the caller can set id, so
// they are logged under the default "p". Tests with their own ids clear the list after the setup
// for this reason.
class Probe : public Behaviour {
public:
    std::string id = "p";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, AddComponentRunsCreatedAndEnabledInsideTheCallThenStartBeforeFirstStep) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    // One FixedUpdate falls into this frame of 0.02 s, and Start comes ahead of even that.
    Step(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    EXPECT_TRUE(p->started());
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallUntilActivated) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Probe>();
    // Two whole frames pass without a call, not even Awake: a component added to an inactive
    // object is created only when the object is switched on.
    Step(2);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(calls.back(), "p.OnDisable");
}

// Activation, deactivation and destruction walk a hierarchy far deeper than the call stack could
// hold frames for.
TEST_F(LifecycleTest, WalksOfAVeryDeepHierarchyNeedNoCallStack) {
    constexpr int kDepth = 300000;
    // Built deepest first and switched off, so that each step is cheap; then switched on from the root.
    std::vector<GameObject*> chain(kDepth);
    for (int i = kDepth - 1; i >= 0; --i) {
        chain[static_cast<size_t>(i)] = GameObject::Create("Link");
        // The link has no children yet, so switching it off touches one object. The chain built so
        // far is then hung under an inactive parent and has nothing to update.
        chain[static_cast<size_t>(i)]->SetActive(false);
        if (i + 1 < kDepth) chain[static_cast<size_t>(i) + 1]->transform()->SetParent(chain[static_cast<size_t>(i)]->transform(), false);
    }
    // The object is still inactive, so Awake has not run and the id is in place before the first
    // call is logged.
    chain.back()->AddComponent<Probe>()->id = "deepest";
    // Goes from the root down. The child of each link is still off, so every call stops after one
    // object, and the probe wakes only when the last link is switched on.
    for (GameObject* o : chain) o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"deepest.Awake", "deepest.OnEnable"}));
    // From here each call has to walk all 300000 links. The probe gets OnDisable, then OnEnable
    // without a second Awake, since that runs once in a component's life.
    chain.front()->SetActive(false);
    EXPECT_FALSE(chain.back()->activeInHierarchy());
    chain.front()->SetActive(true);
    EXPECT_TRUE(chain.back()->activeInHierarchy());
    DestroyNow(chain.front());
    EXPECT_EQ(calls, (std::vector<std::string>{"deepest.Awake", "deepest.OnEnable", "deepest.OnDisable",
                                               "deepest.OnEnable", "deepest.OnDisable", "deepest.OnDestroy"}));
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsNullAfterward) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref = p;
    Ref<GameObject> objRef = go;
    Destroy(go);
    // The object is only marked: it and its components stay valid until the step below ends the
    // frame.
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_TRUE(ref);  // usable until the end of the frame
    calls.clear();
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // Only the last entry is compared, because the probe still gets its ordinary calls in the
    // frame that ends it.
    EXPECT_EQ(calls.back(), "p.OnDestroy");
}

TEST_F(LifecycleTest, DestroyNowNullsAtOnceAndChildrenGoParentFirst) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Probe>()->id = "parent";
    child->AddComponent<Probe>()->id = "child";
    Ref<GameObject> c = child;
    calls.clear();
    DestroyNow(parent);
    EXPECT_FALSE(c);
    // The subtree is passed over twice, parent first each time: OnDisable for all of it, then
    // OnDestroy. No object is destroyed while one below it is still enabled.
    EXPECT_EQ(calls, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                               "child.OnDestroy"}));
}

// Destroys another object at once from its own destroy call.
class Chain : public Behaviour {
public:
    GameObject* next = nullptr;
    void OnDestroy() override {
        calls.push_back("chain.OnDestroy");
        DestroyNow(next);
    }
};

TEST_F(LifecycleTest, SceneTeardownGoesRootByRootWithNestedDestroysInside) {
    auto* a = GameObject::Create("A");
    auto* a1 = GameObject::Create("A1");
    a1->transform()->SetParent(a->transform());
    auto* b = GameObject::Create("B");
    auto* other = GameObject::Create("Other");  // its subtree goes from inside A's calls
    auto* otherChild = GameObject::Create("OtherChild");
    otherChild->transform()->SetParent(other->transform());
    auto* kept = GameObject::Create("Kept");
    // Takes the object out of the scene, so tearing the scene down passes it by.
    DontDestroyOnLoad(kept);
    a->AddComponent<Probe>()->id = "a";
    // Chain is added before the probe, so its OnDestroy comes first on A1. The whole subtree of
    // Other therefore goes between the two OnDestroy calls of A1.
    a1->AddComponent<Chain>()->next = other;
    a1->AddComponent<Probe>()->id = "a1";
    b->AddComponent<Probe>()->id = "b";
    other->AddComponent<Probe>()->id = "other";
    otherChild->AddComponent<Probe>()->id = "otherChild";
    kept->AddComponent<Probe>()->id = "kept";
    Ref<GameObject> keptRef = kept;
    calls.clear();
    World::Get().DestroyScene(-2);
    World::Get().ProcessDestroys();
    // One root is finished before the next begins: b hears OnDisable only after a1.OnDestroy.
    // Other is a root too, but it is already gone when its turn would come, so its calls appear
    // once.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "a.OnDisable", "a1.OnDisable", "a.OnDestroy", "chain.OnDestroy",
                         "other.OnDisable", "otherChild.OnDisable", "other.OnDestroy", "otherChild.OnDestroy",
                         "a1.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(World::Get().objectCount(), 1u);
}

// Asks for more alignment than ordinary allocations usually promise, so the storage has to respect
// the alignment of the type itself.
struct alignas(64) Wide : Component {
    char bytes[64];
};

// A new Probe may land at the address of a destroyed one. An old Ref must stay null even then, so
// comparing addresses alone would not be enough to tell whether its target lives.
TEST_F(LifecycleTest, StorageOfAGoneObjectIsReusedWithoutRevivingItsRefs) {
    for (int round = 0; round < 3; ++round) {
        std::vector<Ref<Probe>> gone;
        for (int i = 0; i < 50; ++i) gone.push_back(GameObject::Create("G")->AddComponent<Probe>());
        for (auto& r : gone) Destroy(r->gameObject());
        Step();
        std::vector<Probe*> made;
        for (int i = 0; i < 50; ++i) made.push_back(GameObject::Create("N")->AddComponent<Probe>());
        for (auto& r : gone) EXPECT_FALSE(r);
        for (Probe* p : made) EXPECT_EQ(Ref<Probe>(p).get(), p);
        // Empties the world again, so the next round can build in the storage this one gave up.
        for (Probe* p : made) DestroyNow(p->gameObject());
        World::Get().ProcessDestroys();
    }
    auto* wide = GameObject::Create("W")->AddComponent<Wide>();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
}

TEST_F(LifecycleTest, DestroyedCallOnlyForCreatedComponents) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Probe>();
    // Awake never ran on the inactive object, so neither OnDisable nor OnDestroy is owed to the
    // component.
    DestroyNow(go);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> r = go;
    Destroy(go, 0.1f);
    Step(2);  // 0.067 s
    EXPECT_TRUE(r);
    // Two more frames make about 0.133 s, past the delay of 0.1 s.
    Step(2);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, ExceptionInACallIsLoggedAndAbandonsOnlyThatCall) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the probe, so it throws first; the probe's Update in the same frame shows
    // that the loop carried on.
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("A")->AddComponent<Probe>();
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "p.Update"), calls.end());
}

TEST_F(LifecycleTest, FindsAndQueries) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* deep = GameObject::Create("Deep");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    deep->transform()->SetParent(a->transform());
    b->AddComponent<Probe>()->id = "b";
    deep->AddComponent<Probe>()->id = "deep";
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->id, "deep");  // depth first in child order
    EXPECT_EQ(root->transform()->Find("A/Deep"), deep->transform());
    EXPECT_EQ(root->transform()->FindDeep("B"), b->transform());
    // The search upwards begins with the object itself, not with its parent.
    EXPECT_EQ(deep->GetComponentInParent<Probe>()->id, "deep");
    // Deep stays switched on itself but is now inactive through its parent. The searches below
    // skip it unless they are told to include inactive objects.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->id, "b");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true)->id, "deep");
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr);
    EXPECT_EQ(GameObject::Find("B"), b);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPoseOrLocalValues) {
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("C");
    child->transform()->SetPosition({12, 2, 0});
    // Keeping the world pose means working out new local values: with the parent at 10 and its
    // scale 2, world x 12 becomes (12 - 10) / 2 = 1.
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_FLOAT_EQ(child->transform()->position().x, 12);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 1);
    auto* other = GameObject::Create("O");
    other->transform()->SetLocalPosition({1, 1, 0});
    // Here the local values stay and the world pose follows: 10 + 2 * 1 = 12.
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 12);
}

}  // namespace
}  // namespace engine
