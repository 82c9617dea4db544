// Stick-steered mechanisms that hold the controls for a while: the lever, the sliding group and
// the one-use see-saw; each hands both children back the very states they were in.
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/character_states/state_wait.h"
#include "game/mechanisms/moving_object.h"
#include "game/mechanisms/one_use_see_saw.h"
#include "game/mechanisms/two_way.h"
#include "game/scripting/flow_actions.h"
#include "game/scripting/gameplay_action.h"
#include "tests/game/characters/takeover_fixture.h"
#include "tests/game/input_record.h"

namespace tavlin::test {

namespace {

// Starts each mechanism, feeds it one frame of input with MakeInput and calls Update by hand, so
// that each call is one steering step. While a mechanism runs, both children must wait; once it
// ends it disables itself, and ExpectHandedBack checks the children's states. The lever and the
// see-saw show their work through the use counts of their actions, the sliding group through the
// position of its crate. An input stays in force until the next MakeInput, so a frame with a
// centred stick has to be asked for explicitly.
TEST_F(TakeoverTest, LeverRunsItsSideEveryFrameUntilTheSpecialKey) {
    engine::GameObject* o = engine::GameObject::Create("Lever");
    auto* lever = o->AddComponent<Two_Way>();
    auto* left = o->AddComponent<GameplayAction>();
    auto* right = o->AddComponent<GameplayAction>();
    auto* start = o->AddComponent<GA_Two_Way_Script>();
    start->twoWay = lever;
    start->leftAction = left;
    start->rightAction = right;
    EXPECT_FALSE(lever->enabled());
    start->PerformedAction();
    ExpectWaiting();
    // Kept to show later that steering leaves the boy in this very state object and does not enter
    // a new one.
    ChildStatePtr waiting = boy->currentState();
    // The two actions are swapped on purpose: had the call been accepted, the left side would now
    // hold the right action.
    lever->OnEntry(right, left);  // ignored while it runs
    EXPECT_EQ(lever->leftAction.get(), left);
    for (int i = 0; i < 3; ++i) {
        MakeInput({.leftStick = {0.5f, 0}});
        lever->Update();
    }
    MakeInput({});
    lever->Update();
    EXPECT_EQ(right->timesUsed, 3);
    EXPECT_EQ(left->timesUsed, 0);
    EXPECT_EQ(boy->currentState(), waiting);
    // Both inputs fall in one frame. The side's action still runs once before the lever lets go.
    MakeInput({.leftStick = {-1, 0}, .specialActionDown = true});
    lever->Update();
    EXPECT_EQ(left->timesUsed, 1);
    EXPECT_FALSE(lever->enabled());
    ExpectHandedBack();
    EXPECT_TRUE(boy->myState.isControlled);
}

TEST_F(TakeoverTest, SlidingGroupMovesTowardsTheWallAndDropsACrossingStepWhole) {
    struct Case {
        const char* name;
        bool moveX, moveY;
        float startX;   // the object's x; its reference x is 0
        float stickX;
        float endX;
    };
    // Walls at x -1 and 1; 5 units/s for 1/30 s is a step of 1/6 at full stick.
    const Case cases[] = {
        {"no bounds", false, false, 0.95f, 1, 0.95f + 1.0f / 6},
        {"inside", true, false, 0, 1, 1.0f / 6},
        {"crossing dropped", true, false, 0.95f, 1, 0.95f},
        {"left wall", true, false, 0, -0.6f, -0.1f},
        {"y bound only", false, true, 0.95f, 1, 0.95f + 1.0f / 6},
        {"stick centred", true, true, 0.5f, 0, 0.5f},
    };
    for (const Case& c : cases) {
        engine::GameObject* crate = engine::GameObject::Create("Crate");
        crate->transform()->SetPosition({c.startX, 0, 0});
        auto* group = engine::GameObject::Create("Group")->AddComponent<Moving_Object>();
        // The group has to switch itself off in its first frame, so that it does not steer before
        // OnEntry.
        Step(1);
        EXPECT_FALSE(group->enabled());
        group->OnEntry({-1, 0, 0}, {1, 0, 0}, 5, {crate->transform()}, {{0, 0, 0}}, c.moveX, c.moveY);
        MakeInput({.leftStick = {c.stickX, 0}});
        group->Update();
        // From 0.95 a full step leads to 1.117, past the wall, so the crate stays at 0.95 and is
        // not moved up to 1. At stick -0.6 the step is -0.1. With only the y bound on, x passes
        // the wall freely.
        EXPECT_NEAR(crate->transform()->position().x, c.endX, 1e-4f) << c.name;
        MakeInput({.specialActionDown = true});
        group->Update();
        EXPECT_FALSE(group->enabled()) << c.name;
        ExpectHandedBack();
    }
}

TEST_F(TakeoverTest, SeeSawSwingsMaxUseTimesAndEndsAtTheLowerLimit) {
    engine::GameObject* o = engine::GameObject::Create("SeeSaw");
    o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    auto* hinge = o->AddComponent<engine::HingeJoint2D>();
    hinge->SetMotor({30, 100});
    auto* saw = o->AddComponent<OneUseSeeSaw>();
    saw->interrupt = o->AddComponent<GameplayAction>();
    saw->end = o->AddComponent<GameplayAction>();
    saw->boySpot = engine::GameObject::Create("BoySpot")->transform();
    saw->girlSpot = engine::GameObject::Create("GirlSpot")->transform();
    saw->girlSpot->SetPosition({4, 0, 0});
    saw->SetEnabled(false);
    Step(1);
    saw->StartSwing();
    Step(1);  // its first run reads the motor
    ExpectWaiting();
    EXPECT_FLOAT_EQ(girl->transform()->position().x, 4);
    // She is set 1.5 above her spot, which lies at y 0.
    EXPECT_FLOAT_EQ(girl->transform()->position().y, 1.5f);
    // Without limits the joint is never at an end, so only a limited joint swings.
    hinge->SetUseLimits(true);
    hinge->SetLimits({0, 0});  // limits equal: always resting at an end
    int interrupts = 0;
    for (int swing = 1; swing <= 6; ++swing) {
        MakeInput({.characterSwitchDown = true});
        saw->Update();
        EXPECT_FLOAT_EQ(saw->timesUsed, static_cast<float>(swing));
        // Each swing reverses the motor: from 30 to -30 on the first, back to 30 on the second, so
        // odd swings are negative.
        EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, swing % 2 ? -30.0f : 30.0f);
        MakeInput({});
        saw->Update();
        if (swing < 6) {
            EXPECT_TRUE(saw->enabled());
        }
        // Only the third swing runs the interrupt, once in each of its two Update calls, so the
        // total comes to 2.
        interrupts += swing == 3 ? 2 : 0;
    }
    EXPECT_EQ(saw->interrupt->timesUsed, interrupts);
    EXPECT_FALSE(saw->enabled());
    // Reached through the sixth swing, and run only once.
    EXPECT_EQ(saw->end->timesUsed, 1);
    ExpectHandedBack();
}

}  // namespace
}  // namespace tavlin::test
