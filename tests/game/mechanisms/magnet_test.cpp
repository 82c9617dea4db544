// The crane magnet: one request per physics step, ground between trolley and head, the swing
// push at top speed.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/mechanisms/chain_part.h"
#include "game/mechanisms/magnet.h"
#include "game/mechanisms/rope.h"
#include "tests/game/characters/walker_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

engine::Rigidbody2D* MagnetTestBody(const char* name, engine::Vector2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return body;
}

class MagnetTest : public WalkerTest {
protected:
    // A crane at the origin with a rail from -10 to 10, its trolley at (0, 5), one chain segment
    // at (0.5, 3), the head at (1, 1) and the magnet top at (1, 0). The rope is held still so
    // the segments stay as laid out.
    void MakeCrane() {
        magnet = GameObject::Create("Crane")->AddComponent<Magnet>();
        magnet->leftBound = {-10, 0, 0};
        magnet->rightBound = {10, 0, 0};
        magnet->leftRightSpeed = 2;
        magnet->upDownSpeed = 1;
        magnet->speedCatchupSpeed = 1e6f;
        trolley = MagnetTestBody("Trolley", {0, 5});
        magnet->leftRightMovingPart = trolley;
        rope = trolley->gameObject()->AddComponent<Rope>();
        rope->SetEnabled(false);
        segment = MagnetTestBody("Segment", {0.5f, 3});
        rope->ropeSegments.push_back(segment->gameObject()->AddComponent<ChainPart>());
        head = MagnetTestBody("Head", {1, 1});
        rope->connectedObject = head;
        engine::Rigidbody2D* top = MagnetTestBody("Top", {1, 0});
        top->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.2f});
        magnet->topOfMagnet = top->gameObject()->AddComponent<ColliderMessenger>();
        magnet->rope = rope;
    }
    // One frame of exactly one physics step.
    static void PhysicsStep() { Step(1, engine::Time::fixedDeltaTime()); }

    Magnet* magnet = nullptr;
    Rope* rope = nullptr;
    engine::Rigidbody2D* trolley = nullptr;
    engine::Rigidbody2D* segment = nullptr;
    engine::Rigidbody2D* head = nullptr;
};

TEST_F(MagnetTest, OnlyTheFirstRequestOfAPhysicsStepIsTaken) {
    MakeCrane();
    PhysicsStep();
    magnet->MoveLeftRight(-1);
    magnet->MoveUpDown(1);
    EXPECT_EQ(magnet->movementLeftRight, -2.f);
    EXPECT_EQ(rope->ropeSpeed, 0.f);
    PhysicsStep();
    magnet->MoveUpDown(-1);
    magnet->MoveLeftRight(1);
    EXPECT_GT(rope->ropeSpeed, 0.f);
}

TEST_F(MagnetTest, GroundBetweenTrolleyAndHeadBlocksTheMoveTowardIt) {
    MakeCrane();
    Box("Wall", {0.6f, 2}, {0.4f, 1});  // crosses the line from (0, 5) to (1, 0) left of the top
    PhysicsStep();
    for (int i = 0; i < 5; ++i) {
        magnet->MoveLeftRight(-1);
        PhysicsStep();
    }
    EXPECT_FLOAT_EQ(trolley->position().x, 0);
    EXPECT_FALSE(rope->lastMoveLeftRight);
    magnet->MoveLeftRight(1);
    PhysicsStep();
    EXPECT_GT(trolley->position().x, 0);
    EXPECT_TRUE(rope->lastMoveLeftRight);
}

TEST_F(MagnetTest, TheSwingPushComesEverySixthStepAtTopSpeedOnly) {
    MakeCrane();
    PhysicsStep();
    const float h = engine::Time::fixedDeltaTime();
    const float headX = head->position().x;
    for (int i = 1; i <= 5; ++i) {
        magnet->MoveLeftRight(1);
        PhysicsStep();
        EXPECT_EQ(magnet->timeMaxSpeed, i);
        EXPECT_FLOAT_EQ(head->position().x, headX);
    }
    magnet->MoveLeftRight(1);
    PhysicsStep();
    EXPECT_EQ(magnet->timeMaxSpeed, 0);
    // One segment: the head is pushed by h v / 2, the segment by the whole h v.
    EXPECT_NEAR(head->position().x, headX + h * 2 / 2, 1e-5);
    EXPECT_NEAR(segment->position().x, 0.5f + h * 2, 1e-5);

    magnet->leftRightSpeed = 3;  // 2 is now below top speed
    for (int i = 0; i < 8; ++i) {
        magnet->MoveLeftRight(2.f / 3.f);
        PhysicsStep();
    }
    EXPECT_EQ(magnet->timeMaxSpeed, 0);
}

}  // namespace
}  // namespace tavlin::test
