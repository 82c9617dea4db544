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
    EXPECT_EQ(SendMessage(go, "Say", std::string("hi")), 1);
    EXPECT_EQ(SendMessage(go, "Destroy"), 0);
    EXPECT_EQ(SendMessage(nullptr, "Ping"), 0);
    EXPECT_EQ(r->plain, 1);
    EXPECT_FLOAT_EQ(r->last, 2.5f);
    EXPECT_EQ(r->text, "hi");
}

}  // namespace
}  // namespace engine
