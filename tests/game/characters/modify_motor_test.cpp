// Motor-changing zones: the motor moves toward the zone's values while the child is inside and
// gets its own values back when it leaves, whichever of its colliders touched the zone.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "game/characters/character_motor.h"
#include "game/characters/modify_motor.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// The tests call the zone's trigger handlers directly with the feet collider, so no physics
// contact is needed; frames are stepped only where the gradual change matters. The motor belongs
// to the boy and the collider to his child object, so a zone has to search upward from what
// touched it.
class ModifyMotorTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        boy = Walker("Boy", CharacterType::boy);
        motor = boy->movement.get();
        engine::GameObject* o = boy->gameObject();
        // The collider that meets zones sits on a child object of the boy.
        feet = engine::GameObject::Create("Feet");
        // The tag is required: a zone ignores the same collider once it is untagged.
        feet->SetTag("Player");
        feet->transform()->SetParent(o->transform(), false);
        feetCollider = feet->AddComponent<engine::BoxCollider2D>();
        // These are the boy's own values, the ones a zone must give back on exit.
        motor->maxSpeed = 3;
        motor->acceleration = 0.1f;
    }
    // Only the speed is flagged for change, so acceleration should stay at 0.1 while the zone
    // works. The zone's collider is added before ModifyMotor, which turns it into a trigger
    // itself.
    ModifyMotor* Zone(float targetSpeed, float rate) {
        engine::GameObject* z = engine::GameObject::Create("Slow");
        z->AddComponent<engine::BoxCollider2D>();
        ModifyMotor* m = z->AddComponent<ModifyMotor>();
        m->boyParams.maxSpeed = targetSpeed;
        m->boyParams.speedChangeRate = rate;
        m->boyParams.changeSpeed = true;
        m->onlyWalk = true;
        return m;
    }
    CharacterMotor* motor = nullptr;
    CharacterControler* boy = nullptr;
    engine::GameObject* feet = nullptr;
    engine::Collider2D* feetCollider = nullptr;
};

TEST_F(ModifyMotorTest, ChildFoundThroughAParentGetsItsValuesBackOnLeaving) {
    ModifyMotor* zone = Zone(1, 0.01f);
    EXPECT_TRUE(zone->GetComponent<engine::Collider2D>()->isTrigger());
    motor->sneaking = true;
    zone->OnTriggerEnter2D(feetCollider);
    EXPECT_TRUE(zone->boyIn);
    EXPECT_EQ(ModifyMotor::currentBoyModifier.get(), zone);
    EXPECT_FALSE(motor->sneaking) << "special movement ends on entry";
    EXPECT_TRUE(motor->onlyWalkAnim);
    EXPECT_FLOAT_EQ(zone->savedBoyParams.maxSpeed, 3);

    // rate / dt per frame: 0.01 / (1/30) = 0.3 per frame.
    Step(1, 1.f / 30);
    EXPECT_NEAR(motor->maxSpeed, 2.7f, 1e-4);
    EXPECT_FLOAT_EQ(motor->acceleration, 0.1f) << "unflagged values stay";
    // From 2.7 five frames reach 1.2, and a sixth full step would give 0.9. The exact 1 after
    // twenty frames shows that the change stops at the target.
    Step(20, 1.f / 30);
    EXPECT_FLOAT_EQ(motor->maxSpeed, 1);

    zone->OnTriggerExit2D(feetCollider);
    EXPECT_FALSE(zone->boyIn);
    EXPECT_EQ(ModifyMotor::currentBoyModifier.get(), nullptr);
    // The speed returns at once on exit, with no frame stepped, unlike the gradual change inside
    // the zone.
    EXPECT_FLOAT_EQ(motor->maxSpeed, 3);
    EXPECT_FALSE(motor->onlyWalkAnim);
}

// The boy can overlap two zones, but only one may hold his saved values. Entering the second makes
// the first restore 3 before the second saves. Saving first would record 1.5, and leaving the
// second zone would then keep the boy slow for good.
TEST_F(ModifyMotorTest, EnteringASecondZoneLeavesTheFirstBeforeCapturing) {
    ModifyMotor* first = Zone(1, 1);
    ModifyMotor* second = Zone(2, 1);
    first->OnTriggerEnter2D(feetCollider);
    motor->maxSpeed = 1.5f;  // moved by the first zone
    second->OnTriggerEnter2D(feetCollider);
    // The first zone received no exit call; the second one's entry ended it.
    EXPECT_FALSE(first->boyIn);
    EXPECT_TRUE(second->boyIn);
    EXPECT_FLOAT_EQ(second->savedBoyParams.maxSpeed, 3) << "the values from before the first zone";
    second->OnTriggerExit2D(feetCollider);
    EXPECT_FLOAT_EQ(motor->maxSpeed, 3);
}

TEST_F(ModifyMotorTest, OtherCollidersAreIgnored) {
    ModifyMotor* zone = Zone(1, 1);
    engine::GameObject* stone = engine::GameObject::Create("Stone");
    // The stone has neither the tag nor a child above it.
    zone->OnTriggerEnter2D(stone->AddComponent<engine::BoxCollider2D>());
    // The feet still hang under the boy here, so a parent with a motor is not enough without the
    // tag.
    feet->SetTag("Untagged");
    zone->OnTriggerEnter2D(feetCollider);
    EXPECT_FALSE(zone->boyIn);
    EXPECT_FLOAT_EQ(motor->maxSpeed, 3);
}

}  // namespace
}  // namespace tavlin::test
