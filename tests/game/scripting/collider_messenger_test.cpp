/*
 * Checks how ColliderMessenger passes physics contacts on to its subscribers. Parts are built as
 * triggers or solids, a ball is placed on them or moved between them, and the physics steps turn
 * the overlaps into entered and exited calls that carry the sender. Handlers write into one list,
 * so a single comparison covers who was called, for which part and in what order.
 */
#include "game/scripting/collider_messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/registration.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;

class ColliderMessengerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
    }
    // A messenger on a part, a trigger (top) or a solid (middle) pipe.
    ColliderMessenger* Part(const char* name, float x, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition({x, 0, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(trigger);
        return o->AddComponent<ColliderMessenger>();
    }
    GameObject* Ball(float x) {
        GameObject* o = GameObject::Create("Ball");
        o->transform()->SetPosition({x, 0, 0});
        // Without gravity the ball doesn't fall away from the part while the test steps.
        o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        o->AddComponent<engine::BoxCollider2D>();
        return o;
    }
};

TEST_F(ColliderMessengerTest, WithoutSubscribersContactsReachOnlyTheEmptyHandler) {
    ColliderMessenger* m = Part("Pipe", 0, true);
    // One entry before anything subscribes: the empty handler already has its place in the list.
    EXPECT_EQ(m->OnTriggerEntered.size(), 1u);
    EXPECT_EQ(m->OnCollisionExited.size(), 1u);
    Ball(0);
    Step(3);  // nothing to see, nothing breaks
}

TEST_F(ColliderMessengerTest, OneHandlerServesTwoMessengersAndSubscribersRunInOrder) {
    ColliderMessenger* top = Part("Top", 0, true);
    ColliderMessenger* middle = Part("Middle", 10, false);
    std::vector<std::string> calls;
    auto handler = [&calls](const char* who) {
        // The inner lambda outlives this call, so it copies who and refers only to the test's own
        // list.
        return [&calls, who](engine::Collider2D*, ColliderMessenger* sender) {
            calls.push_back(std::string(who) + ":" + sender->name());
        };
    };
    top->OnTriggerEntered += handler("magnet");
    top->OnTriggerEntered += handler("scale");
    top->OnTriggerExited += handler("magnet");
    middle->OnCollisionEntered += [&calls](const engine::Collision2D&, ColliderMessenger* sender) {
        calls.push_back("pipe:" + sender->name());
    };
    GameObject* ball = Ball(0);
    Step(2);
    // The jump leaves Top and lands on Middle. Only "magnet" subscribed to the exit, so "scale"
    // appears once.
    ball->transform()->SetPosition({10, 0, 0});
    Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"magnet:Top", "scale:Top", "magnet:Top", "pipe:Middle"}));
}

}  // namespace
}  // namespace tavlin
