#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine_fixture.h"

namespace engine {
namespace {

std::vector<std::string> calls;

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
    Step(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    EXPECT_TRUE(p->started());
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallUntilActivated) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Probe>();
    Step(2);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(calls.back(), "p.OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsNullAfterward) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref = p;
    Ref<GameObject> objRef = go;
    Destroy(go);
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_TRUE(ref);  // usable until the end of the frame
    calls.clear();
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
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
    EXPECT_EQ(calls, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                               "child.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedCallOnlyForCreatedComponents) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Probe>();
    DestroyNow(go);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> r = go;
    Destroy(go, 0.1f);
    Step(2);  // 0.067 s
    EXPECT_TRUE(r);
    Step(2);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, ExceptionInACallIsLoggedAndAbandonsOnlyThatCall) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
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
    EXPECT_EQ(deep->GetComponentInParent<Probe>()->id, "deep");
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
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_FLOAT_EQ(child->transform()->position().x, 12);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 1);
    auto* other = GameObject::Create("O");
    other->transform()->SetLocalPosition({1, 1, 0});
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 12);
}

}  // namespace
}  // namespace engine
