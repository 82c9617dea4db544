/*
 * Hangs, pins, springs and slides small bodies on joints, runs a set number of 0.02 second frames
 * and reads back positions, angles, joint state and break reports. The distance joint tests share
 * one hanging weight; the others build their bodies with the fixture's helpers. The checks that
 * depend on motion come after the frames that produce it and allow a tolerance, because the
 * numbers come out of a simulation.
 */
#include <gtest/gtest.h>

#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/slider_joint_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/physics/target_joint_2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::test {
namespace {

// Counts break calls and remembers the joint's address. The joint may be gone by the end of the
// frame, so last is for comparing and must not be followed after that.
class BreakListener : public Component, public JointBreakReceiver2D {
public:
    int breaks = 0;
    Joint2D* last = nullptr;
    void OnJointBreak2D(Joint2D* joint) override {
        ++breaks;
        last = joint;
    }
};

class Joints : public PhysicsTest {
protected:
    // A 1 kg box hanging 2 units below a fixed point in the world.
    DistanceJoint2D* Hang(GameObject*& weight) {
        // The object is placed before the joint is added, because the joint measures its distance
        // when made. From {0, -2} to the anchor at {0, 0} that gives 2. The caller's pointer is
        // overwritten.
        weight = Object("Weight", {0, -2});
        Body(weight, RigidbodyType2D::Dynamic);
        Box(weight, {0.5f, 0.5f});
        auto* j = weight->AddComponent<DistanceJoint2D>();
        // Automatic configuration is turned off before the anchor is set, so that the anchor given
        // here is the one that counts.
        j->SetAutoConfigureConnectedAnchor(false);
        j->SetConnectedAnchor({0, 0});
        return j;
    }
};

TEST_F(Joints, AnOverloadedJointBreaksOnceAndGoesAtTheEndOfTheFrame) {
    GameObject* weight = nullptr;
    DistanceJoint2D* joint = Hang(weight);
    joint->SetBreakForce(5);  // gravity pulls with 9.81 N
    auto* listener = weight->AddComponent<BreakListener>();
    int events = 0;
    // A report for some other joint adds 0, so the count also proves that the right joint was
    // passed.
    joint->jointBroken.Subscribe([&](Joint2D* j) { events += j == joint; });
    // The Ref turns false once the joint is destroyed, which the raw pointer cannot show. After
    // the step the raw pointer is used for its address alone.
    Ref<DistanceJoint2D> ref = joint;
    Steps(1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(listener->breaks, 1);
    EXPECT_EQ(listener->last, joint);
    EXPECT_FALSE(ref);  // destroyed at the end of that frame
    float y = weight->transform()->position().y;
    // Ten frames are 0.2 seconds. A free fall from rest covers about 0.5 * 9.81 * 0.04 = 0.2 units
    // in that time, well past the 0.1 asked for.
    Steps(10);
    EXPECT_LT(weight->transform()->position().y, y - 0.1f);  // falls free
    EXPECT_EQ(listener->breaks, 1);
}

TEST_F(Joints, AStrongJointHoldsAndReportsItsForce) {
    GameObject* weight = nullptr;
    DistanceJoint2D* joint = Hang(weight);
    joint->SetBreakForce(50);
    Steps(30);
    EXPECT_TRUE(joint->holding());
    EXPECT_NEAR(weight->transform()->position().y, -2, 0.02f);
    EXPECT_NEAR(joint->reactionForce().y, 9.81f, 0.5f);  // the joint holds the weight up
    EXPECT_NEAR(joint->distance(), 2, 1e-4f);            // measured when made
}

TEST_F(Joints, DisableActionSwitchesTheJointOffInstead) {
    GameObject* weight = nullptr;
    DistanceJoint2D* joint = Hang(weight);
    joint->SetBreakForce(5);
    joint->SetBreakAction(JointBreakAction2D::Disable);
    Steps(1);
    EXPECT_FALSE(joint->IsDestroyed());
    EXPECT_FALSE(joint->enabled());
    // The limit is lifted before the joint is switched on again; with 5 still set, the same 9.81 N
    // pull would break it in the next frame.
    joint->SetBreakForce(Joint2D::kUnbreakable);
    joint->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(joint->holding());
}

TEST_F(Joints, HingeLimitStates) {
    // A bar pinned at its left end swings down until the lower limit holds it.
    GameObject* bar = Object("Bar", {1, 0});
    Body(bar, RigidbodyType2D::Dynamic);
    Box(bar, {2, 0.2f});
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    // The bar is 2 long and centred at x = 1, so the local anchor {-1, 0} lies at the world
    // origin, on its left end.
    hinge->SetAnchor({-1, 0});
    EXPECT_EQ(hinge->limitState(), JointLimitState2D::Inactive);
    hinge->SetUseLimits(true);
    hinge->SetLimits({-20, 20});
    Steps(60);
    EXPECT_EQ(hinge->limitState(), JointLimitState2D::LowerLimit);
    EXPECT_NEAR(hinge->jointAngle(), -20, 1.f);
    // The transform reports angles from 0 up to 360, so -20 degrees reads as 340.
    EXPECT_NEAR(bar->transform()->eulerAngles().z, 340, 1.f);  // the turn reached the transform
    hinge->SetUseMotor(true);
    // At 90 degrees a second the 1.2 seconds below allow for up to 108 degrees, more than the 40
    // between the limits. The torque is far above what gravity exerts on the bar.
    hinge->SetMotor({90, 1000});
    Steps(60);
    EXPECT_EQ(hinge->limitState(), JointLimitState2D::UpperLimit);
    hinge->SetLimits({5, 5});
    EXPECT_EQ(hinge->limitState(), JointLimitState2D::EqualLimits);
}

TEST_F(Joints, ConnectingToAnotherBodyAndAwayAgain) {
    GameObject* anchor = Object("Anchor", {0, 0});
    Rigidbody2D* anchorBody = Body(anchor, RigidbodyType2D::Kinematic);
    GameObject* node = Object("Node", {0, -1});
    Body(node, RigidbodyType2D::Dynamic);
    Box(node, {0.2f, 0.2f});
    auto* hinge = node->AddComponent<HingeJoint2D>();
    // One unit above the node is the world origin, where the anchor body sits, so the connected
    // anchor in that body's space comes out as zero.
    hinge->SetAnchor({0, 1});
    hinge->SetConnectedBody(anchorBody);
    Steps(5);
    EXPECT_TRUE(hinge->holding());
    EXPECT_NEAR(hinge->connectedAnchor().y, 0, 1e-4f);
    anchorBody->SetVelocity({2, 0});
    // 25 frames of 0.02 seconds at speed 2 move the kinematic body by 1 unit.
    Steps(25);
    Vector3 pivot = anchor->transform()->position();
    EXPECT_NEAR(pivot.x, 1, 1e-3f);
    EXPECT_NEAR((node->transform()->position() - pivot).magnitude(), 1, 0.02f);  // dragged along on its pin
    // The joint lets go as soon as its connected body is destroyed and takes hold again in the
    // next step, this time against the world.
    DestroyNow(anchor);
    EXPECT_FALSE(hinge->holding());
    Steps(1);
    EXPECT_TRUE(hinge->holding());  // now pinned to the world where it was
}

TEST_F(Joints, OtherKindsHoldTheirBodies) {
    // The bodies stand 3 units apart and are half a unit wide, so they do not touch and each joint
    // is tested alone.
    auto hanging = [&](const char* name, float x) {
        GameObject* o = Object(name, {x, -1});
        Body(o, RigidbodyType2D::Dynamic);
        Box(o, {0.5f, 0.5f});
        return o;
    };
    GameObject* fixed = hanging("Fixed", 0);
    fixed->AddComponent<FixedJoint2D>();
    GameObject* spring = hanging("Spring", 3);
    auto* s = spring->AddComponent<SpringJoint2D>();
    s->SetAutoConfigureConnectedAnchor(false);
    s->SetConnectedAnchor({3, 0});
    // At 1 Hz the sag under gravity is g / (2 * pi * f)^2 = 9.81 / 39.5, about 0.25. From a rest
    // length of 1 the box settles near y = -1.25, between the two bounds below. Damping ratio 1
    // lets it settle without swinging.
    s->SetFrequency(1);
    s->SetDampingRatio(1);
    GameObject* slider = hanging("Slider", 6);
    auto* sl = slider->AddComponent<SliderJoint2D>();
    sl->SetAutoConfigureAngle(false);
    sl->SetAngle(0);  // a horizontal rail: gravity cannot move it
    GameObject* target = hanging("Target", 9);
    auto* tj = target->AddComponent<TargetJoint2D>();
    // The target is 3 units above the start, so the joint has to lift the box against gravity and
    // not just hold it.
    tj->SetTarget({9, 2});
    Steps(120);
    EXPECT_NEAR(fixed->transform()->position().y, -1, 0.01f);
    EXPECT_LT(spring->transform()->position().y, -1.1f);  // stretched, but held
    EXPECT_GT(spring->transform()->position().y, -2.f);
    EXPECT_NEAR(slider->transform()->position().y, -1, 0.01f);
    EXPECT_NEAR(target->transform()->position().y, 2, 0.1f);
}

TEST_F(Joints, AJointWithoutABodyWarnsAndDoesNothing) {
    LogCapture log;
    GameObject* o = Object("Loose", {0, 0});
    o->AddComponent<HingeJoint2D>();
    Steps(2);
    EXPECT_TRUE(log.Contains(LogType::Warning, "HingeJoint2D on 'Loose' needs a Rigidbody2D"));
    // Two frames ran, yet the warning is logged once.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

}  // namespace
}  // namespace engine::test
