// Props that move what stands on them: the weighted see-saw, the see-saw that carries its
// riders, and the conveyor belt.
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/mechanisms/conveyor_belt.h"
#include "game/mechanisms/moving_see_saw.h"
#include "game/mechanisms/see_saw.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Drives the see-saws and the belt by calling their trigger callbacks directly with made-up
// colliders, then runs short frames and reads the motor speed or the riders' positions. The
// callbacks keep the list standingOn, and the following step turns that list into movement, so a
// contact shows its effect only after a Step(). Prop() builds each mechanism and Thing() each
// stander; no real collision is needed.
constexpr float kMovingGroundStep = 0.02f;  // one physics step per frame

class MovingGroundTest : public ChildrenTest {
protected:
    template <class T> T* Prop(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        // Without gravity the prop stays where it was created, which keeps the pivot at 0 for the
        // sums below.
        o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        o->AddComponent<engine::HingeJoint2D>();
        T* prop = o->AddComponent<T>();
        // The body and the joint are added before the prop, and this frame completes its start-up
        // before a test sends contacts.
        Step(1, kMovingGroundStep);  // first run
        return prop;
    }
    // A thing with a tag at (x, y), handed to the props as a trigger contact.
    static engine::Collider2D* Thing(const std::string& tag, float x, float y = 0) {
        engine::GameObject* o = engine::GameObject::Create(tag + "Thing");
        o->SetTag(tag);
        o->transform()->SetPosition({x, y, 0});
        return o->AddComponent<engine::BoxCollider2D>();
    }
};

TEST_F(MovingGroundTest, SeeSawWeighsEnemiesTwoAndAHalfTimesAsMuch) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, float>> standers;  // tag, x (pivot at 0)
        // Expected motor speed: twice the sum of weight times x, with weight 2.5 for an enemy and
        // 1 for a child or a box. The enemy at 2 against the child at -2 gives 2 * (2.5 * 2 - 2) =
        // 6.
        float speed;
    };
    const Case cases[] = {
        {"child right", {{"Player", 1}}, 2},
        {"box left", {{"ClimbableChest", -3}}, -6},
        {"enemy left", {{"Enemy", -1}}, -5},
        {"enemy against child", {{"Enemy", 2}, {"Player", -2}}, 6},
        {"children balanced", {{"Player", -1.5f}, {"Player", 1.5f}}, 0},
        {"other tags ignored", {{"Untagged", 4}}, 0},
    };
    for (const Case& c : cases) {
        SeeSaw* saw = Prop<SeeSaw>("SeeSaw");
        // Keeps the turning of an empty see-saw out of the way; the case whose only stander is
        // ignored would otherwise depend on that timer.
        saw->timeToNobody = 100;
        for (const auto& [tag, x] : c.standers) saw->OnTriggerEnter2D(Thing(tag, x, 0));
        Step(1, kMovingGroundStep);
        EXPECT_FLOAT_EQ(saw->GetComponent<engine::HingeJoint2D>()->motor().motorSpeed, c.speed) << c.name;
        saw->gameObject()->SetActive(false);
    }
}

TEST_F(MovingGroundTest, EmptySeeSawWaitsBeforeTurningAtItsOwnSpeed) {
    SeeSaw* saw = Prop<SeeSaw>("SeeSaw");
    saw->nobodySpeed = 7;
    saw->timeToNobody = 0.05f;
    // Prop() has already run a frame with nobody on the see-saw, so the waiting time is set back
    // to make the frame count below exact.
    saw->currentTime = 0;
    engine::Collider2D* child = Thing("Player", 2);
    saw->OnTriggerEnter2D(child);
    saw->OnTriggerEnter2D(child);  // listed once
    ASSERT_EQ(saw->standingOn.size(), 1u);
    Step(1, kMovingGroundStep);
    // One child at x = 2 gives 4; listed twice, it would give 8.
    EXPECT_FLOAT_EQ(saw->motor.motorSpeed, 4);
    saw->OnTriggerExit2D(child);
    // Two frames make 0.04 s, still under the 0.05 s wait, so the motor rests. The third reaches
    // 0.06 s and the see-saw's own speed of 7 takes over.
    Step(2, kMovingGroundStep);
    EXPECT_FLOAT_EQ(saw->motor.motorSpeed, 0);
    Step(1, kMovingGroundStep);
    EXPECT_FLOAT_EQ(saw->motor.motorSpeed, 7);
    saw->OnTriggerEnter2D(child);
    Step(1, kMovingGroundStep);
    EXPECT_FLOAT_EQ(saw->currentTime, 0);
}

TEST_F(MovingGroundTest, MovingSeeSawCarriesRidersAndSetsThemUprightWhenTheyLeave) {
    MovingSeeSaw* saw = Prop<MovingSeeSaw>("MovingSeeSaw");
    engine::Collider2D* girl = Thing("Player", -1.5f);
    engine::Collider2D* boy = Thing("Player", 1.5f);
    saw->OnTriggerEnter2D(girl);
    saw->OnTriggerEnter2D(boy);
    saw->OnTriggerEnter2D(Thing("Enemy", 3));  // not carried
    EXPECT_EQ(saw->standingOn.size(), 2u);
    EXPECT_EQ(girl->transform()->parent(), saw->transform());
    Step(1, kMovingGroundStep);
    EXPECT_FLOAT_EQ(saw->motor.motorSpeed, 0);
    // Turning the see-saw turns its riders as well, because they are its children. This gives the
    // girl a tilt that her leaving has to remove.
    saw->transform()->SetEulerAngles({0, 0, 20});
    EXPECT_NE(girl->transform()->rotation().z, 0);
    saw->OnTriggerExit2D(girl);
    EXPECT_EQ(girl->transform()->parent(), nullptr);
    EXPECT_EQ(girl->transform()->rotation().z, engine::Quaternion::identity().z);
    EXPECT_EQ(girl->transform()->rotation().w, 1);
    // The boy is still attached, so the 20 degree turn has brought him from x = 1.5 to 1.5 * cos
    // 20, about 1.41. The bound below lies just under that.
    Step(1, kMovingGroundStep);
    EXPECT_GT(saw->motor.motorSpeed, 1.4f);  // the boy alone, on the right
}

TEST_F(MovingGroundTest, BeltCarriesOnlyItsTagsAndDropsDestroyedRiders) {
    ConveyorBelt* belt = Prop<ConveyorBelt>("Belt");
    engine::Collider2D* box = Thing("ClimbableChest", 0);
    engine::Collider2D* child = Thing("Player", 5);
    belt->OnTriggerStay2D(box);
    EXPECT_TRUE(belt->standingOn.empty());  // an empty tag list carries nothing
    belt->tags = {"ClimbableChest"};
    belt->OnTriggerStay2D(box);
    // A stay contact repeats for as long as the rider touches the belt, so the second call must
    // not list the box again; a double entry would carry it twice as far per step.
    belt->OnTriggerStay2D(box);
    belt->OnTriggerStay2D(child);
    ASSERT_EQ(belt->standingOn.size(), 1u);
    Step(1, kMovingGroundStep);
    EXPECT_NEAR(box->transform()->position().x, -0.06f, 1e-5f);
    belt->goRight = true;
    // The belt moves a rider 0.06 per step. From -0.06, two steps to the right give -0.06 + 2 *
    // 0.06 = 0.06, and no new contact is needed in between.
    Step(2, kMovingGroundStep);
    EXPECT_NEAR(box->transform()->position().x, 0.06f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform()->position().x, 5);
    engine::Destroy(box->gameObject());
    // Destroy() takes effect only as frames run, so the belt gets a further frame in which to find
    // the rider gone and drop it.
    Step(2, kMovingGroundStep);
    EXPECT_TRUE(belt->standingOn.empty());
}

}  // namespace
}  // namespace tavlin::test
