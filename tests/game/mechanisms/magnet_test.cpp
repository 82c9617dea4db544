// The crane magnet: one request per physics step, ground between trolley and head, the swing
// push at top speed, catching a barrel and delivering it, and the sounds of its moves.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_recorder.h"
#include "game/actions/mechanism_command_actions.h"
#include "game/mechanisms/barrel.h"
#include "game/mechanisms/chain_part.h"
#include "game/mechanisms/magnet.h"
#include "game/mechanisms/rope.h"
#include "game/save/string_touple.h"
#include "tests/game/characters/walker_fixture.h"
#include "tests/game/counting_action.h"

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
    // Posts of one sound event on one object.
    static int Posts(const std::string& event, const std::string& objectName) {
        int n = 0;
        for (const auto& call : engine::SoundEngine::recorder()->calls())
            if (call.kind == engine::SoundCallKind::Post && call.name == event && call.objectName == objectName) ++n;
        return n;
    }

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

GameObject* MagnetTestBarrel(const char* name, float x) {
    GameObject* go = MagnetTestBody(name, {x, -1})->gameObject();
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.8f});
    go->AddComponent<Barrel>();
    return go;
}

TEST_F(MagnetTest, TheTopCatchesOneBarrelAtATimeAndTheSlotTakesOnlyTheOneItHolds) {
    MakeCrane();
    auto* hold = magnet->topOfMagnet->gameObject()->AddComponent<engine::FixedJoint2D>();
    hold->SetEnabled(false);
    GameObject* slot = GameObject::Create("Slot");
    slot->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    magnet->barrelSlot = slot->AddComponent<ColliderMessenger>();
    auto* caught = GameObject::Create("Caught")->AddComponent<CountingAction>();
    auto* inSlot = GameObject::Create("InSlot")->AddComponent<CountingAction>();
    magnet->onBarrelCatched = caught;
    magnet->onBarrelInSlot = inSlot;
    PhysicsStep();  // the crane subscribes to its messengers
    engine::SoundEngine::recorder()->Clear();

    GameObject* barrel = MagnetTestBarrel("Barrel", 1);
    GameObject* other = MagnetTestBarrel("OtherBarrel", 3);
    auto touch = [&](GameObject* b) {
        engine::Collision2D contact;
        contact.collider = b->GetComponent<engine::Collider2D>();
        magnet->topOfMagnet->OnCollisionEntered.Raise(contact, magnet->topOfMagnet.get());
    };
    touch(barrel);
    EXPECT_EQ(magnet->barrel.get(), barrel);
    EXPECT_EQ(barrel->transform()->parent(), magnet->topOfMagnet->transform());
    EXPECT_TRUE(hold->enabled());
    EXPECT_EQ(hold->connectedBody(), barrel->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(barrel->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(Posts("Play_140_chain_grab_barrel", "Barrel"), 1);
    EXPECT_EQ(caught->runs, 1);
    EXPECT_EQ(caught->lastCaller, barrel);

    touch(other);  // full: ignored
    EXPECT_EQ(magnet->barrel.get(), barrel);
    EXPECT_EQ(caught->runs, 1);
    EXPECT_EQ(Posts("Play_140_chain_grab_barrel", "OtherBarrel"), 0);

    magnet->barrelSlot->OnTriggerEntered.Raise(other->GetComponent<engine::Collider2D>(), magnet->barrelSlot.get());
    EXPECT_EQ(inSlot->runs, 0) << "a barrel the crane does not hold is no delivery";
    magnet->barrelSlot->OnTriggerEntered.Raise(barrel->GetComponent<engine::Collider2D>(), magnet->barrelSlot.get());
    EXPECT_EQ(Posts("Play_140_chain_drop_barrel", "Top"), 1);
    EXPECT_FALSE(hold->enabled());
    EXPECT_FALSE(barrel->activeSelf());
    EXPECT_FALSE(magnet->barrel);
    EXPECT_EQ(inSlot->runs, 1);
    EXPECT_EQ(inSlot->lastCaller, magnet->gameObject());

    touch(other);  // empty again: the next one is caught
    EXPECT_EQ(magnet->barrel.get(), other);
}

// The record names the barrel held; restoring one taken while nothing was held lets go of the
// barrel caught since, and the next barrel is caught again.
TEST_F(MagnetTest, ARestoreToAnEmptyMagnetLetsGoOfTheBarrel) {
    MakeCrane();
    auto* hold = magnet->topOfMagnet->gameObject()->AddComponent<engine::FixedJoint2D>();
    hold->SetEnabled(false);
    PhysicsStep();
    const std::string empty = magnet->ProcessSave();
    EXPECT_NE(empty.find(std::string(kEmptyGuid)), std::string::npos) << empty;

    GameObject* barrel = MagnetTestBarrel("Barrel", 1);
    engine::Collision2D contact;
    contact.collider = barrel->GetComponent<engine::Collider2D>();
    magnet->topOfMagnet->OnCollisionEntered.Raise(contact, magnet->topOfMagnet.get());
    ASSERT_EQ(magnet->barrel.get(), barrel);
    ASSERT_TRUE(hold->enabled());

    magnet->RestoreFromSave(empty);
    EXPECT_FALSE(magnet->barrel);
    EXPECT_FALSE(hold->enabled());
    EXPECT_EQ(barrel->transform()->parent(), nullptr);

    magnet->topOfMagnet->OnCollisionEntered.Raise(contact, magnet->topOfMagnet.get());
    EXPECT_EQ(magnet->barrel.get(), barrel) << "caught again";
}

TEST_F(MagnetTest, TheMovesPostTheirLoopStartsAndStops) {
    MakeCrane();
    PhysicsStep();
    engine::SoundEngine::recorder()->Clear();
    // Sideways: the start when the speed leaves 0, the stop when it is back at 0.
    magnet->MoveLeftRight(1);
    EXPECT_EQ(Posts("Play_140_chain_movement_left_right_loop", "Trolley"), 1);
    PhysicsStep();
    magnet->MoveLeftRight(1);
    PhysicsStep();
    EXPECT_EQ(Posts("Play_140_chain_movement_left_right_loop", "Trolley"), 1);
    PhysicsStep();
    EXPECT_EQ(Posts("Stop_140_chain_movement_left_right_loop", "Trolley"), 1);
    // Pushing against the bound stops it again every step.
    trolley->SetPosition({9.99f, 5});
    for (int i = 0; i < 3; ++i) {
        magnet->MoveLeftRight(1);
        PhysicsStep();
    }
    EXPECT_EQ(Posts("Stop_140_chain_movement_left_right_loop", "Trolley"), 4);
    PhysicsStep();
    // Up and down: the start when a still rope will change, the stop when a moving one will not
    // (a rope of one segment cannot shrink).
    magnet->MoveUpDown(-1);
    EXPECT_EQ(Posts("Play_140_chain_movement_up_down_loop", "Trolley"), 1);
    PhysicsStep();
    magnet->MoveUpDown(1);
    EXPECT_EQ(Posts("Stop_140_chain_movement_up_down_loop", "Trolley"), 1);
}

// A move action made inactive, aimed, then woken, so its wake-up finds the aimed target.
template <class Move>
Move* MagnetTestMove(GameObject* target) {
    GameObject* go = GameObject::Create("Move");
    go->SetActive(false);
    Move* move = go->AddComponent<Move>();
    move->target = target;
    go->SetActive(true);
    return move;
}

TEST_F(MagnetTest, TwoMoveActionsInOneFrameMoveTheCraneOnlyByTheFirst) {
    MakeCrane();
    auto* left = MagnetTestMove<GA_MoveLeft>(magnet->gameObject());
    auto* right = MagnetTestMove<GA_MoveRight>(magnet->gameObject());
    auto* down = MagnetTestMove<GA_MoveDown>(magnet->gameObject());
    PhysicsStep();
    left->Action(nullptr);
    right->Action(nullptr);
    down->Action(nullptr);
    EXPECT_EQ(magnet->movementLeftRight, -2.f);
    EXPECT_EQ(rope->ropeSpeed, 0.f);
    PhysicsStep();
    right->Action(nullptr);
    EXPECT_EQ(magnet->movementLeftRight, 2.f);
}

}  // namespace
}  // namespace tavlin::test
