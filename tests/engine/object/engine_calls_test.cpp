// Stepped calls go only to classes that override them, in creation order all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

// Shared by all components of these tests, which is why SetUp has to empty it before each one.
std::vector<std::string> log;

struct Quiet : Behaviour {};
struct Updates : Behaviour {
    std::string id;
    void Update() override { log.push_back(id + ".Update"); }
};
struct UpdatesToo : Updates {};  // inherits the override
struct Late : Behaviour {
    void LateUpdate() override { log.push_back("late"); }
    void Update(int) {}  // an unrelated overload: counted as overriding, still correct
};
struct Staying : Component {
    void OnTriggerStay2D(Collider2D*) override {}
};

// The mask is worked out at compile time from the class alone, so a wrong bit stops the build and
// needs no object.
static_assert(EngineCallsOf<Quiet>() == 0);
static_assert(EngineCallsOf<Updates>() == kCallUpdate);
static_assert(EngineCallsOf<UpdatesToo>() == kCallUpdate);
// Both bits must be set; the test is masked and so does not rule out further bits.
static_assert((EngineCallsOf<Late>() & (kCallLateUpdate | kCallUpdate)) == (kCallLateUpdate | kCallUpdate));
static_assert(EngineCallsOf<Staying>() == kCallTriggerStay);
static_assert(EngineCallsOf<Transform>() == 0);

class EngineCallsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        log.clear();
    }
};

TEST_F(EngineCallsTest, OverridersAreCalledInCreationOrderWhateverWayTheyWereMade) {
    ComponentRegistry::Register<UpdatesToo>("EngineCallsTest_UpdatesToo");
    auto* a = GameObject::Create("a")->AddComponent<Updates>();
    a->id = "a";
    GameObject::Create("quiet")->AddComponent<Quiet>();
    // A component made through the registry comes back from AddComponent as a base pointer, hence
    // the cast to reach id.
    auto* b = static_cast<UpdatesToo*>(
        GameObject::Create("b")->AddComponent(ComponentRegistry::Find("EngineCallsTest_UpdatesToo")->create()));
    b->id = "b";
    // Made without its class known: called as before.
    auto* c = static_cast<Updates*>(GameObject::Create("c")->AddComponent(std::unique_ptr<Component>(new Updates())));
    c->id = "c";
    // The static type here is only Component, so nothing tells which calls are overridden. The
    // mask falls back to all of them; a smaller one could lose Updates.
    EXPECT_EQ(c->engineCalls(), kAllEngineCalls);
    auto* d = GameObject::Create("d")->AddComponent<Updates>();
    d->id = "d";
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));
    // The usual gates still hold.
    log.clear();
    b->SetEnabled(false);
    c->gameObject()->SetActive(false);
    // Destroy waits for the end of the frame, so a still gets its Update in the next step and is
    // missing only from the one after. The disabled b and the inactive c drop out at once.
    Destroy(a->gameObject());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "d.Update"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"d.Update"}));
}

TEST_F(EngineCallsTest, ObjectKnowsTheCallsOfItsComponents) {
    GameObject* o = GameObject::Create("o");
    EXPECT_EQ(o->engineCalls(), 0);
    o->AddComponent<Quiet>();
    EXPECT_EQ(o->engineCalls(), 0);
    // The mask of the object grows with its components: Quiet added no bit, this one adds its own.
    o->AddComponent<Staying>();
    EXPECT_EQ(o->engineCalls(), kCallTriggerStay);
}

}  // namespace
}  // namespace engine::test
