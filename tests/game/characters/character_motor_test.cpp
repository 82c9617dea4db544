/*
 * Drives a CharacterMotor over small hand-built grounds and checks its speed, facing, ground
 * contact, toppling, modes and save text. Most tests lay out boxes, make a walker and step once so
 * that its first run puts it on the ground; then they send requests or set the speed and read the
 * result. A walker's centre rests 1 above its foot, so y 1 means ground at 0. The tests that need
 * a stick or a light build a child by hand instead. One step lasts a thirtieth of a second, so
 * speed 3 covers 0.1.
 */
#include "game/characters/character_motor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/audio/set_surface_type.h"
#include "game/characters/character_controler.h"
#include "game/characters/ledge_block.h"
#include "game/minigames/light_generator.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/walker_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin::test {
namespace {

using engine::RigidbodyType2D;
using Mode = CharacterMotor::MovementMode;

// Flat ground at y 0 from -10 to 0, a slope up to (8, 4), down to (16, 0), flat on to 30.
float HillHeight(float x) {
    // Both ends fall to the ramp formulas, which also give 0 there, so the height has no jump at 0
    // or 16.
    if (x < 0 || x > 16) return 0;
    // At x 6 the rising side gives 3; at x 12 the falling side gives (16 - 12) / 2 = 2.
    return x < 8 ? x / 2 : (16 - x) / 2;
}

class MotorTest : public WalkerTest {};

TEST_F(MotorTest, FollowsASlopeUpAndDownStayingKinematicOnTheGround) {
    // The points run counterclockwise: along the bottom to the right, then back along the surface
    // to the left. The surface has to agree with HillHeight, which the checks use as the expected
    // ground.
    Outline("Hill", {{-10, -1}, {30, -1}, {30, 0}, {16, 0}, {8, 4}, {0, 0}, {-10, 0}});
    // Starts half a unit above its resting height, so the snap in the first run has something to
    // do.
    Walker w = MakeWalker({-2, 1.5f});
    Step();  // first run: snapped onto the ground
    EXPECT_NEAR(w.y(), 1, 1e-3);
    EXPECT_TRUE(w.vertical->isGrounded());
    float highest = 0;
    // From -2 to 20 is 22 units, or about 220 frames at 0.1 each. The cap of 400 only keeps a
    // walker that got stuck from looping forever; the check on x after the loop then fails.
    for (int i = 0; i < 400 && w.x() < 20; ++i) {
        Walk(w, 1, 1);
        ASSERT_TRUE(w.vertical->isGrounded()) << "at x " << w.x();
        ASSERT_EQ(w.body->bodyType(), RigidbodyType2D::Kinematic);
        // HillHeight gives the height under the foot, and the 1 added lifts it to the centre.
        ASSERT_NEAR(w.y(), HillHeight(w.x()) + 1, 0.12) << "at x " << w.x();
        EXPECT_EQ(w.go->transform()->position().z, 0);
        highest = std::max(highest, w.y());
    }
    EXPECT_GT(w.x(), 20);
    // The centre would be at 5 right on the peak. The steps need not land on it exactly, so 4.8 is
    // enough to show that the walker went over the hill and not through it.
    EXPECT_GT(highest, 4.8f);
    EXPECT_NEAR(w.y(), 1, 1e-2);
    EXPECT_FLOAT_EQ(w.motor->currentSpeed(), 3);
    EXPECT_EQ(w.motor->characterMovementState, CharacterMotor::CharacterMovementState::Fast);
    // And back over the hill.
    for (int i = 0; i < 300 && w.x() > -5; ++i) {
        Walk(w, -1, 1);
        ASSERT_NEAR(w.y(), HillHeight(w.x()) + 1, 0.12) << "at x " << w.x();
    }
    EXPECT_LT(w.x(), -5);
    EXPECT_FALSE(w.motor->isGoingRight());
}

TEST_F(MotorTest, WalkingOffALedgeFallsUnderPhysicsAndLandsKinematic) {
    // The upper ground ends at x 0 with its top at 0, and the lower one starts there with its top
    // at -5, so stepping off the edge means a drop of five units.
    Box("Upper", {-5, -0.5f}, {10, 1});
    Box("Lower", {10, -5.5f}, {20, 1});
    Walker w = MakeWalker({-1, 1}, false);
    w.motor->toppleCheck = false;  // nothing to topple: it walks off
    Step();
    ASSERT_EQ(w.body->bodyType(), RigidbodyType2D::Kinematic);
    // Counts frames so that a walker that does not leave the edge, or later does not land, ends
    // its loop and fails the next assertion instead of hanging.
    int frames = 0;
    while (w.vertical->isGrounded() && frames++ < 60) Walk(w, 1, 1);
    ASSERT_FALSE(w.vertical->isGrounded());
    // The body changes hands with the ground contact: kinematic while the motor places it, dynamic
    // while physics makes it fall, and kinematic again on landing.
    EXPECT_EQ(w.body->bodyType(), RigidbodyType2D::Dynamic);
    const float edgeX = w.x();
    EXPECT_GT(edgeX, 0);
    // In the air the motor leaves it to physics: it falls straight, the stick does nothing.
    frames = 0;
    while (!w.vertical->isGrounded() && frames++ < 120) Walk(w, 1, 1);
    ASSERT_TRUE(w.vertical->isGrounded());
    EXPECT_EQ(w.body->bodyType(), RigidbodyType2D::Kinematic);
    // The speed of the fall must be gone on landing, or the body would carry it on into the walk.
    EXPECT_EQ(w.body->velocity(), (engine::Vector2{0, 0}));
    EXPECT_NEAR(w.x(), edgeX, 0.11);  // at most the landing frame's step
    Walk(w, 1, 20);
    EXPECT_NEAR(w.y(), -4, 1e-2);  // foot on the lower ground
    EXPECT_GT(w.x(), edgeX + 0.5f);
}

TEST_F(MotorTest, ReversingZeroesTheSpeedAndARequestAgainstTheFacingOnlyTurns) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Walker w = MakeWalker({0, 1}, false);
    Step();
    // Ten frames of acceleration are enough to be moving clearly, so that the reversal below has a
    // speed to lose.
    Walk(w, 1, 10);
    ASSERT_GT(w.motor->currentSpeed(), 2);
    ASSERT_TRUE(w.motor->isGoingRight());
    // Stick reversed while moving: the speed drops to 0 and the walker turns, standing.
    w.motor->Command_Move(-1);
    EXPECT_EQ(w.motor->currentSpeed(), 0);
    EXPECT_FALSE(w.motor->isGoingRight());
    // The facing is also visible in the sign of the horizontal scale, which turns the picture
    // over.
    EXPECT_LT(w.go->transform()->localScale().x, 0);
    w.motor->Command_Move(-1);
    // The request that turned the walker spent itself on turning. Only this second one
    // accelerates, at 30 per second, so one frame gives -1.
    EXPECT_FLOAT_EQ(w.motor->currentSpeed(), -30 * engine::Time::deltaTime());
    // From standing, a request against the facing turns and leaves the speed at 0.
    w.motor->Zero_Speed();
    w.motor->Command_Move(0.5f);
    EXPECT_TRUE(w.motor->isGoingRight());
    EXPECT_EQ(w.motor->currentSpeed(), 0);
    // Without turning, a reversal keeps going the other way.
    w.motor->SetCurrentSpeed(2);
    // Here the speed goes straight from 2 to 1 without first dropping to 0, and the walker still
    // faces right while it is pushed to the left.
    w.motor->Command_Move_Without_Flip(-1);
    EXPECT_TRUE(w.motor->isGoingRight());
    EXPECT_FLOAT_EQ(w.motor->currentSpeed(), 2 - 30 * engine::Time::deltaTime());
}

TEST_F(MotorTest, AStopWhileRunningBrakesAtTheRunningRateUntilTheNextRequest) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Walker w = MakeWalker({0, 1}, false);
    Step();
    const float dt = engine::Time::deltaTime();
    w.motor->running = true;
    w.motor->SetCurrentSpeed(3);
    w.motor->Command_Move(0);
    // Running brakes at 20 per second, so one frame takes 3 down to about 2.33. The flag set along
    // with it remembers that rate.
    EXPECT_FLOAT_EQ(w.motor->currentSpeed(), 3 - 20 * dt);
    EXPECT_TRUE(w.motor->emergencyBreak);
    w.motor->running = false;  // running ends; the brake keeps its rate
    w.motor->Command_Move(0);
    // Two frames at 20 per second make 40 in all. Had the rate followed the running flag, the
    // second frame would have taken off only 10.
    EXPECT_FLOAT_EQ(w.motor->currentSpeed(), 3 - 40 * dt);
    w.motor->Command_Move(0.1f);  // a request clears it
    EXPECT_FALSE(w.motor->emergencyBreak);
    // Read again because the small request may have changed the speed as well as cleared the
    // brake. From here a stop slows at the ordinary 10 per second.
    const float before = w.motor->currentSpeed();
    w.motor->Command_Move(0);
    EXPECT_FLOAT_EQ(w.motor->currentSpeed(), before - 10 * dt);
    // Braking never passes 0.
    for (int i = 0; i < 30; ++i) w.motor->Command_Move(0);
    // Thirty more frames could take off up to 10, far more than the speed that is left, so the
    // result shows that braking stops at 0 and does not turn into movement the other way.
    EXPECT_EQ(w.motor->currentSpeed(), 0);
}

TEST_F(MotorTest, BelowTheMoveThresholdNothingMovesAndOnlyZeroCountsAsStop) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Walker w = MakeWalker({0, 1}, false);
    Step();
    w.motor->SetCurrentSpeed(0.3f);  // 0.12 x 3 = 0.36
    const float x0 = w.x();
    Step(5);
    EXPECT_EQ(w.x(), x0);
    // The class follows the speed and not the distance covered: the walker stands still and still
    // counts as Fast under the thresholds it starts with.
    EXPECT_EQ(w.motor->characterMovementState, CharacterMotor::CharacterMovementState::Fast);
    // Both thresholds are fractions of the maximum speed 3. Speed 0.3 is 0.1 of it and lies below
    // the slow one; -1 counts by its size as 0.33, between the two; 1.5 is exactly 0.5, which
    // already counts as fast.
    w.motor->slowThreshold = 0.2f;
    w.motor->fastThreshold = 0.5f;
    const struct { float speed; CharacterMotor::CharacterMovementState state; } classes[] = {
        {0, CharacterMotor::CharacterMovementState::Stop},
        {0.3f, CharacterMotor::CharacterMovementState::GoToStop},
        {-1, CharacterMotor::CharacterMovementState::Slow},
        {1.5f, CharacterMotor::CharacterMovementState::Fast},
    };
    for (const auto& c : classes) {
        w.motor->SetCurrentSpeed(c.speed);
        Step();
        EXPECT_EQ(w.motor->characterMovementState, c.state) << c.speed;
    }
}

// A walker at the middle of a ground that runs from -20 to 20, already past its first run and
// facing right. Its probe counts the topples and can refuse them.
class ToppleTest : public WalkerTest {
protected:
    void SetUp() override {
        WalkerTest::SetUp();
        Box("Ground", {0, -0.5f}, {40, 1});
        w = MakeWalker({0, 1});
        Step();
    }
    Walker w;
};

TEST_F(ToppleTest, ALedgeBlockTopplesOnlyAWalkerFacingIt) {
    // The box covers x 0.35 to 0.55, just ahead of the walker. The LedgeBlock component is what
    // makes it topple someone; the next test uses the same box without it.
    engine::GameObject* block = Box("Ledge", {0.45f, 1}, {0.2f, 2}, "Block");
    block->AddComponent<LedgeBlock>();
    // Facing away, asked toward the block: stopped and turned, not toppled.
    w.motor->Flip();
    EXPECT_FALSE(w.motor->CanMoveInDirection(1));
    EXPECT_EQ(w.probe->topples, 0);
    // This request only turns the walker toward the block, so the topple has to wait for the next
    // one.
    w.motor->Command_Move(1);
    EXPECT_TRUE(w.motor->isGoingRight());
    EXPECT_EQ(w.probe->topples, 0);
    // Facing it: toppled, once while the flag stays set.
    EXPECT_FALSE(w.motor->Command_Move(1));
    EXPECT_EQ(w.probe->topples, 1);
    // The direction stays blocked although no new topple is counted, so the flag limits the
    // topples and not the blocking.
    EXPECT_FALSE(w.motor->Command_Move(1));
    EXPECT_EQ(w.probe->topples, 1);
    // The first free test clears the flag.
    EXPECT_TRUE(w.motor->CanMoveInDirection(-1));
    EXPECT_FALSE(w.probe->justToppeled);
    // A walker that may not topple now is only stopped.
    w.probe->allowed = false;
    EXPECT_FALSE(w.motor->CanMoveInDirection(1));
    EXPECT_EQ(w.probe->topples, 1);
}

TEST_F(ToppleTest, APlainBlockStopsAnIgnoredOneDoesNotAndMissingGroundTopples) {
    engine::GameObject* block = Box("Wall", {0.45f, 1}, {0.2f, 2}, "Block");
    EXPECT_FALSE(w.motor->CanMoveInDirection(1));
    EXPECT_EQ(w.probe->topples, 0);
    w.motor->SetCurrentSpeed(2);
    const float x0 = w.x();
    // The block is met inside the motor's own step here, not through a direct question, and the
    // speed is zeroed before it can move the walker.
    Step();
    EXPECT_EQ(w.motor->currentSpeed(), 0);  // the step zeroes a blocked speed
    EXPECT_EQ(w.x(), x0);
    // Ignoring works per collider: the same wall in the same place no longer counts once it is
    // listed.
    w.motor->ignoredColliders.emplace_back(block->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(w.motor->CanMoveInDirection(1));
    // At the left end of the ground: no ground ahead there, so it topples facing left.
    w.go->transform()->SetPosition({-19.7f, 1, 0});
    w.motor->Flip();
    EXPECT_FALSE(w.motor->CanMoveInDirection(-1));
    // The count starts at 0 although the wall stopped the walker earlier, so this one topple comes
    // from the missing ground alone.
    EXPECT_EQ(w.probe->topples, 1);
    // Only in modes that test the ground ahead.
    w.probe->justToppeled = false;
    w.motor->SwitchMode(Mode::NoGravity);
    EXPECT_TRUE(w.motor->CanMoveInDirection(-1));
    EXPECT_EQ(w.probe->topples, 1);
}

TEST_F(MotorTest, WithNoDirectionTheControlledChildsStickPicksTheSide) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Box("Wall", {0.45f, 1}, {0.2f, 2}, "Block");
    engine::GameObject* go = engine::GameObject::Create("Boy");
    // Kept inactive until its components and rectangles are set, so that nothing starts with half
    // of its settings.
    go->SetActive(false);
    go->SetLayer(kLayer);
    go->transform()->SetPosition({0, 1, 0});
    auto* boy = go->AddComponent<CharacterControler>();
    go->AddComponent<VerticalMovement>()->groundCheckOffset = {0, -1, 0};
    auto* motor = go->AddComponent<CharacterMotor>();
    // The rectangles are x, y, width and height relative to the centre. This one reaches 0.6 to
    // the right, and the wall begins at 0.35, so it is hit.
    motor->rectSwipeRight = {0, -0.8f, 0.6f, 1.6f};
    motor->rectSwipeLeft = {-0.6f, -0.8f, 0.6f, 1.6f};
    // Covers heights 1.3 to 0.9 below the centre and so spans the foot at 1 below; flat ground
    // under the next step falls inside it.
    motor->checkToppleRight = {0.4f, -1.3f, 0.2f, 0.4f};
    motor->checkToppleLeft = {-0.6f, -1.3f, 0.2f, 0.4f};
    go->SetActive(true);
    Step();
    const struct { bool controlled; float stickX; bool passes; } cases[] = {
        {true, 1, false},    // toward the wall
        {true, -1, true},    // away from it
        {true, 0, true},     // no direction at all
        {false, 1, true},    // not controlled: the stick is someone else's
    };
    for (const auto& c : cases) {
        boy->myState.isControlled = c.controlled;
        MakeInput({.leftStick = {c.stickX, 0}});
        // A direction of 0 leaves the side to the stick, but only for the controlled child. For
        // the others the stick is not consulted, so the wall does not matter.
        EXPECT_EQ(motor->CanMoveInDirection(0), c.passes) << c.controlled << " " << c.stickX;
    }
}

TEST_F(ToppleTest, MissingRectanglesWarnOnceSharingOneFlag) {
    w.motor->rectSwipeRight = {};
    w.motor->checkToppleRight = {};
    engine::LogCapture log;
    // An empty rectangle has nothing to hit, so the direction counts as free. The warning is for
    // whoever sets up the character; the answer does not depend on it.
    EXPECT_TRUE(w.motor->CanMoveInDirection(1));
    EXPECT_TRUE(w.motor->CanMoveInDirection(1));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Consider setting swipe colliders for character Walker"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);  // the ground-ahead warning shares the flag
    // Asked directly, the ground test also passes without its rectangle and stays silent, because
    // the swipe warning has already used up the shared flag.
    EXPECT_TRUE(w.motor->CheckGroundAhead(1));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(MotorTest, TheGirlStopsAtTheEdgeOfHerLightAndRunsItsAction) {
    Box("Ground", {0, -0.5f}, {40, 1});
    engine::GameObject* lamp = engine::GameObject::Create("Lamp");
    engine::GameObject* bubble = engine::GameObject::Create("Bubble");
    // The light and its edge both hang under the lamp, which ties this edge to that light.
    bubble->transform()->SetParent(lamp->transform(), false);
    auto* generator = bubble->AddComponent<LightGenerator>();
    engine::GameObject* edge = Box("Edge", {0.45f, 1}, {0.2f, 2}, "LightGeneratorBlock");
    edge->transform()->SetParent(lamp->transform(), true);
    auto* action = edge->AddComponent<GameplayAction>();

    engine::GameObject* go = engine::GameObject::Create("Girl");
    go->SetActive(false);
    go->SetLayer(kLayer);
    go->transform()->SetPosition({0, 1, 0});
    auto* girl = go->AddComponent<CharacterControler>();
    girl->myType = CharacterControler::CharacterType::girl;
    girl->myState.isInLight = true;
    girl->myState.isControlled = true;
    // Her type, her being in light and this entry together make the edge count. Clearing the list
    // later is enough to let her pass, even though isInLight stays true.
    girl->nearbyObjects.currentLightGenerators.emplace_back(generator);
    go->AddComponent<VerticalMovement>()->groundCheckOffset = {0, -1, 0};
    auto* motor = go->AddComponent<CharacterMotor>();
    motor->rectSwipeRight = {0, -0.8f, 0.6f, 1.6f};
    motor->checkToppleRight = {0.4f, -1.3f, 0.2f, 0.4f};
    go->SetActive(true);
    Step();

    // Asked twice on purpose: unlike a topple, no flag holds the action back, so each blocked test
    // runs it again.
    EXPECT_FALSE(motor->CanMoveInDirection(1));
    EXPECT_FALSE(motor->CanMoveInDirection(1));
    EXPECT_EQ(action->timesUsed, 2);  // at every test that finds the edge
    EXPECT_EQ(action->objectUsing.get(), go);
    // A light she does not stand in is no edge for her.
    girl->nearbyObjects.currentLightGenerators.clear();
    EXPECT_TRUE(motor->CanMoveInDirection(1));
    EXPECT_EQ(action->timesUsed, 2);
}

TEST_F(MotorTest, ModesAndSpecialMovement) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Walker w = MakeWalker({0, 1}, false);
    Step();
    // The walker is already in Standard, and a switch to the current mode answers false. A real
    // change answers true.
    EXPECT_FALSE(w.motor->SwitchMode(Mode::Standard));
    w.motor->SetCurrentSpeed(2);
    EXPECT_TRUE(w.motor->SwitchMode(Mode::Ladder));
    // A plain switch keeps the speed; only the second argument, used below for the way back to
    // Standard, zeroes it.
    EXPECT_EQ(w.motor->currentSpeed(), 2);
    const float y0 = w.y();
    Step(3);  // a ladder state moves it, not the motor
    EXPECT_EQ(w.y(), y0);
    EXPECT_TRUE(w.motor->SwitchMode(Mode::Standard, true));
    EXPECT_EQ(w.motor->currentSpeed(), 0);
    // The argument picks the kind of movement: 0 sneaks at half of the maximum 3, and 1 runs at
    // one and a half times it.
    w.motor->SpecialMovement(0);
    EXPECT_TRUE(w.motor->sneaking);
    EXPECT_FLOAT_EQ(w.motor->currentmaxSpeed, 1.5f);
    w.motor->SpecialMovement(1);
    EXPECT_FLOAT_EQ(w.motor->currentmaxSpeed, 4.5f);
    // With only the walking animation available, a request to run leaves the speed limit at the
    // plain 3.
    w.motor->onlyWalkAnim = true;
    w.motor->SpecialMovement(1);
    EXPECT_FLOAT_EQ(w.motor->currentmaxSpeed, 3);
    // On a platform the motor moves it along and leaves the height to the platform.
    w.motor->SwitchMode(Mode::Platform);
    // Lifted 0.1 above its resting height. Platform mode has to leave that height alone, while the
    // step in Standard afterwards pulls the walker back to the ground near 1.
    w.go->transform()->SetPosition({0, 1.1f, 0});
    w.motor->SetCurrentSpeed(3);
    Step();
    EXPECT_FLOAT_EQ(w.x(), 0.1f);
    EXPECT_FLOAT_EQ(w.y(), 1.1f);
    w.motor->SwitchMode(Mode::Standard);
    w.motor->SetCurrentSpeed(3);
    Step();
    EXPECT_LT(w.y(), 1.02f);
    // A walker without a ground follower flies.
    engine::GameObject* drone = engine::GameObject::Create("Drone");
    // It has no VerticalMovement, so its first run cannot follow any ground and settles on moving
    // without gravity.
    auto* free = drone->AddComponent<CharacterMotor>();
    Step();
    EXPECT_EQ(free->mode(), Mode::NoGravity);
}

TEST_F(MotorTest, SaveRecordRestoresFacingModeSpeedsAndFlags) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Walker a = MakeWalker({0, 1}, false, "A");
    Walker b = MakeWalker({5, 1}, false, "B");
    Step();
    a.motor->Flip();
    // A value that a float holds exactly, like the 0.5 below, so the text and the restored number
    // can be compared without a tolerance.
    a.motor->SetCurrentSpeed(-1.25f);
    a.motor->SwitchMode(Mode::Platform);
    a.motor->speedMultiplier = 0.5f;
    a.motor->downHill = true;
    a.motor->rectRightEnabled = false;
    a.motor->walkOnlyRight = true;
    const std::string text = a.motor->ProcessSave();
    // Compared character by character, so the order of the keys and the way numbers are written
    // are part of what is tested. A new saved field changes this text; movementMode 5 is Platform.
    EXPECT_EQ(text,
              R"({"currentmaxSpeed":3.0,"maxSpeed":3.0,"currentSpeed":-1.25,"downHill":true,"speedMultiplier":0.5,)"
              R"("isGoingRight":false,"movementMode":5,"toppleCheck":true,"wereRectsSet":true,"rectLeftEnabled":true,)"
              R"("rectRightEnabled":false,"ignoredColliders":[],"walkOnlyRight":true})");
    b.motor->RestoreFromSave(text);
    EXPECT_FALSE(b.motor->isGoingRight());
    EXPECT_EQ(b.motor->mode(), Mode::Platform);
    EXPECT_EQ(b.motor->currentSpeed(), -1.25f);
    EXPECT_EQ(b.motor->speedMultiplier, 0.5f);
    EXPECT_TRUE(b.motor->downHill);
    EXPECT_FALSE(b.motor->rectRightEnabled);
    EXPECT_TRUE(b.motor->walkOnlyRight);
    // Saving the restored walker must give the same text, which covers the fields that are not
    // checked one by one above.
    EXPECT_EQ(b.motor->ProcessSave(), text);
    // An empty text changes nothing; a damaged one is reported and changes nothing.
    engine::LogCapture log;
    b.motor->RestoreFromSave("");
    b.motor->RestoreFromSave("{\"currentSpeed\": [");
    // One error for two calls: the empty text passes quietly and only the cut-off one is reported.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(b.motor->ProcessSave(), text);
}

}  // namespace
}  // namespace tavlin::test
