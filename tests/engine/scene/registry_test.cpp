/*
 * Checks the two registries that turn names into code. ClassRegistry creates an object from a
 * registered class name and gives the name back for an object, while MessageRegistry maps a
 * message name and a component class to a handler that SendMessage calls. SendMessage returns how
 * many components answered, which the tests compare with what each component recorded.
 */
#include <gtest/gtest.h>

#include "engine/scene/class_registry.h"
#include "engine/scene/message_registry.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

struct StateBase {
    virtual ~StateBase() = default;
};
struct State_Walk : StateBase {};
// Derives from another registered class, so NameOf has to go by the exact class and not by the
// first base that fits.
struct State_Run : State_Walk {};

TEST(ClassRegistryTest, CreatesByRegisteredNameAndRefusesUnknownNames) {
    ClassRegistry<StateBase>::Register<State_Walk>("State_Walk");
    ClassRegistry<StateBase>::Register<State_Run>("State_Run");
    auto s = ClassRegistry<StateBase>::Create("State_Run");
    ASSERT_NE(s, nullptr);
    EXPECT_NE(dynamic_cast<State_Run*>(s.get()), nullptr);
    EXPECT_EQ(ClassRegistry<StateBase>::NameOf(*s), "State_Run");
    State_Walk w;
    EXPECT_EQ(ClassRegistry<StateBase>::NameOf(w), "State_Walk");
    LogCapture log;
    EXPECT_EQ(ClassRegistry<StateBase>::Create("State_Fly"), nullptr);
    // Names are compared with upper and lower case.
    EXPECT_EQ(ClassRegistry<StateBase>::Create("state_walk"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "State_Fly"));
}

struct Receiver : Behaviour {
    int plain = 0;
    float last = 0;
    std::string text;
    void Ping() { ++plain; }
    void SetValue(float v) { last = v; }
    void Say(std::string t) { text = t; }
};

class MessageTest : public test::EngineTest {};

TEST_F(MessageTest, ListedHandlersReceiveUnknownNamesReachNothing) {
    MessageRegistry::Register<Receiver>("Ping", &Receiver::Ping);
    MessageRegistry::Register<Receiver, float>("SetValue", &Receiver::SetValue);
    MessageRegistry::Register<Receiver, std::string>("Say", &Receiver::Say);
    auto* go = GameObject::Create("R");
    auto* r = go->AddComponent<Receiver>();
    EXPECT_EQ(SendMessage(go, "Ping"), 1);
    EXPECT_EQ(SendMessage(go, "SetValue", 2.5f), 1);
    // The argument is built as a std::string, the type the handler was registered with.
    EXPECT_EQ(SendMessage(go, "Say", std::string("hi")), 1);
    // A message name without a registration reaches nothing, and a null target also gives 0
    // instead of a crash.
    EXPECT_EQ(SendMessage(go, "Destroy"), 0);
    EXPECT_EQ(SendMessage(nullptr, "Ping"), 0);
    EXPECT_EQ(r->plain, 1);
    EXPECT_FLOAT_EQ(r->last, 2.5f);
    EXPECT_EQ(r->text, "hi");
}

// A base-class message reaches derived components; a registration of a more derived class
// answers in its place, whatever the order of registration.
struct ActionBase : Behaviour {
    std::string heard;
    void Hit() { heard += "base;"; }
};
struct GA_Open : ActionBase {
    void HitOpen() { heard += "open;"; }
};
struct GA_OpenTwice : GA_Open {
    void HitTwice() { heard += "twice;"; }
};
struct Unrelated : Behaviour {};

TEST_F(MessageTest, BaseRegistrationReachesDerivedClassesMostDerivedFirst) {
    // The most derived class is registered before its base on purpose, so the result can't come
    // from the last registration winning.
    MessageRegistry::Register<GA_OpenTwice>("Hit", &GA_OpenTwice::HitTwice);
    MessageRegistry::Register<ActionBase>("Hit", &ActionBase::Hit);
    auto* go = GameObject::Create("A");
    auto* base = go->AddComponent<ActionBase>();
    auto* open = go->AddComponent<GA_Open>();
    auto* twice = go->AddComponent<GA_OpenTwice>();
    go->AddComponent<Unrelated>();
    // GA_Open has no handler of its own yet and falls back to the one of ActionBase, GA_OpenTwice
    // uses its own, and Unrelated is not counted: three answers from four components.
    EXPECT_EQ(SendMessage(go, "Hit"), 3);
    EXPECT_EQ(base->heard, "base;");
    EXPECT_EQ(open->heard, "base;");
    EXPECT_EQ(twice->heard, "twice;");
    // A later registration for the middle class takes over for it and leaves the others alone.
    MessageRegistry::Register<GA_Open>("Hit", &GA_Open::HitOpen);
    // The first send has already picked a handler for each class, so this one shows that a later
    // registration still counts.
    EXPECT_EQ(SendMessage(go, "Hit"), 3);
    EXPECT_EQ(base->heard, "base;base;");
    EXPECT_EQ(open->heard, "base;open;");
    EXPECT_EQ(twice->heard, "twice;twice;");
}

}  // namespace
}  // namespace engine
