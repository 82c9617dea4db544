// The crane's growing chain: its length limits, the stop event, the pictures along it, the
// sideways freeze and a broken segment template.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_recorder.h"
#include "game/mechanisms/chain_part.h"
#include "game/mechanisms/rope.h"
#include "engine/register_engine.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Builds a crane rope with a head hanging from it, then lengthens and shortens it by one request a
// frame. The rope makes its first segment in its first frame, so the cases step once before they
// look at `ropeSegments`. Element 0 of that list is the newest segment, next to the rope, and new
// ones enter there. Growth shows in two places: the anchor of the top segment slides between its
// limits, and the number of segments changes.
class RopeTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        engine::RegisterEngineComponents();
    }
    // A rope at (0, 10) with a kinematic body, an inactive segment template 0.5 long and a
    // hanging head tied to the rope by its distance joint.
    Rope* MakeRope(bool brokenTemplate = false) {
        GameObject* ropeGo = GameObject::Create("Rope");
        ropeGo->transform()->SetPosition({0, 10, 0});
        // Kinematic, so neither gravity nor the weight of the chain pulls the rope's own body
        // down.
        ropeGo->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);

        GameObject* seg = GameObject::Create("Segment");
        seg->AddComponent<engine::Rigidbody2D>();
        seg->AddComponent<engine::BoxCollider2D>();
        auto* part = seg->AddComponent<ChainPart>();
        // The broken variant leaves both hinge fields null, which the rope has to notice before it
        // uses a copy.
        if (!brokenTemplate) {
            part->jointToPrevious = seg->AddComponent<engine::HingeJoint2D>();
            part->jointToNext = seg->AddComponent<engine::HingeJoint2D>();
        }
        part->distanceJoint = seg->AddComponent<engine::DistanceJoint2D>();
        // The anchor can slide from -0.25 to 0.25, a travel of 0.5, which is just the length of
        // one segment.
        part->minConnectedAnchor = -0.25f;
        part->maxConnectedAnchor = 0.25f;
        for (int i = 0; i < 3; ++i) part->sprites.push_back(std::make_shared<engine::Sprite>());
        GameObject* picture = GameObject::Create("Picture");
        picture->AddComponent<engine::SpriteRenderer>();
        picture->transform()->SetParent(seg->transform());
        // Inactive, so the template itself takes no part in the physics. Searches that should find
        // it must include inactive objects.
        seg->SetActive(false);

        GameObject* head = GameObject::Create("Head");
        head->transform()->SetPosition({0, 9, 0});
        auto* headBody = head->AddComponent<engine::Rigidbody2D>();
        head->AddComponent<engine::DistanceJoint2D>()->SetConnectedBody(ropeGo->GetComponent<engine::Rigidbody2D>());

        rope = ropeGo->AddComponent<Rope>();
        // The template and head are set before the first frame, which is when the rope starts to
        // use them. A case may therefore still replace the template after MakeRope, provided it
        // does so before stepping.
        rope->ropeSegmentTemplate = part;
        rope->connectedObject = headBody;
        return rope;
    }
    // Asks for one request each frame.
    void Drive(int frames, bool down, float speed = 1000) {
        for (int i = 0; i < frames; ++i) {
            // The request comes before the step so that it counts for that very frame. It must be
            // repeated each frame, since the speed falls to zero when no requests come.
            if (down)
                rope->Increase(speed);
            else
                rope->Decrease(speed);
            Step();
        }
    }
    // Needs at least one segment, so call it only after the rope's first frame with a working
    // template.
    float TopAnchor() const { return rope->ropeSegments[0]->jointToNext->connectedAnchor().y; }

    Rope* rope = nullptr;
};

TEST_F(RopeTest, TheLengthStaysBetweenOneSegmentAndMaxRopeLength) {
    MakeRope();
    // Lets the speed reach the requested value practically at once, so the frame counts below do
    // not depend on a slow start.
    rope->speedCatchupSpeed = 1e6f;
    Step();
    ASSERT_EQ(rope->ropeSegments.size(), 1u);
    Drive(5, false);
    EXPECT_EQ(rope->ropeSegments.size(), 1u);
    // The argument's sign is the reverse of what one might expect: 1 asks about shortening,
    // refused at one segment, and -1 about lengthening, refused at full length.
    EXPECT_FALSE(rope->willItExpand(1));
    EXPECT_TRUE(rope->willItExpand(-1));

    // Far more frames than the growth needs, so the chain has to stop at 75 segments and hold
    // there.
    Drive(250, true);
    EXPECT_EQ(rope->ropeSegments.size(), 75u);
    EXPECT_FALSE(rope->willItExpand(-1));
    EXPECT_TRUE(rope->willItExpand(1));
    EXPECT_FLOAT_EQ(TopAnchor(), 0.25f);  // held at its upper limit

    // Reaching the maximum must not lock the rope: requests the other way take segments off again.
    Drive(10, false);
    EXPECT_LT(rope->ropeSegments.size(), 75u);
}

TEST_F(RopeTest, ARestoreRebuildsTheChainToItsRecord) {
    MakeRope();
    rope->speedCatchupSpeed = 1e6f;
    Step();
    ASSERT_EQ(rope->ropeSegments.size(), 1u);
    ASSERT_TRUE(rope->connectedObjectDistanceJoint);
    const float distance = rope->connectedObjectDistanceJoint->distance();
    const engine::Vector3 at = rope->connectedObject->transform()->position();
    const std::string record = rope->ProcessSave();

    Drive(20, true);
    // The chain has to be clearly longer than its record, or the restore would have nothing to
    // remove.
    ASSERT_GT(rope->ropeSegments.size(), 3u);
    rope->RestoreFromSave(record);
    EXPECT_EQ(rope->ropeSegments.size(), 1u);
    EXPECT_FLOAT_EQ(rope->connectedObjectDistanceJoint->distance(), distance);
    // No frame runs after the restore, so the head is put back by the restore itself and not by
    // the physics.
    EXPECT_FLOAT_EQ(rope->connectedObject->transform()->position().y, at.y);
    EXPECT_EQ(rope->ropeSpeed, 0);

    rope->RestoreFromSave("");  // no data: the chain stays
    EXPECT_EQ(rope->ropeSegments.size(), 1u);
}

TEST_F(RopeTest, TheStopEventIsPostedOnceWhenTheSpeedReachesZero) {
    MakeRope();
    rope->upDownStopEvent = "Crane_Stop";
    Step();
    // Drops whatever the first frame posted, so the count covers only the slowing down.
    engine::SoundEngine::recorder()->Clear();
    rope->ropeSpeed = 0.5f;  // 20 per second brings it to 0 in a few physics steps
    auto posts = [] {
        int n = 0;
        for (const engine::SoundCall& c : engine::SoundEngine::recorder()->calls())
            if (c.name == "Crane_Stop") ++n;
        return n;
    };
    Step(3);
    EXPECT_EQ(rope->ropeSpeed, 0.f);
    EXPECT_EQ(posts(), 1);
    // The event belongs to the moment the speed becomes zero. Ten more frames at rest must not
    // repeat it.
    Step(10);
    EXPECT_EQ(posts(), 1);
}

TEST_F(RopeTest, TheFourthSegmentShowsTheSecondOfThreePictures) {
    MakeRope();
    rope->speedCatchupSpeed = 1e6f;
    Step();
    // Goes one frame at a time to stop as soon as the fourth segment appears; 50 frames bound the
    // wait.
    for (int i = 0; i < 50 && rope->ropeSegments.size() < 4; ++i) Drive(1, true);
    ASSERT_EQ(rope->ropeSegments.size(), 4u);
    // Which of its own (copied) pictures a segment shows.
    auto picture = [](ChainPart* part) {
        // Pictures are compared by pointer within the segment's own list. The result is -1 if
        // there is no renderer or it shows none of them.
        auto* renderer = part->gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
        for (size_t i = 0; i < part->sprites.size(); ++i)
            if (renderer && renderer->sprite() == part->sprites[i]) return static_cast<int>(i);
        return -1;
    };
    // Segments are numbered from 1 in the order they were made, and the newest is at index 0. So
    // index 0 is the fourth, with 4 mod 3 = 1, and index 1 the third, with 3 mod 3 = 0.
    EXPECT_EQ(picture(rope->ropeSegments[0].get()), 1);  // 4 mod 3
    EXPECT_EQ(picture(rope->ropeSegments[1].get()), 0);  // 3 mod 3
}

TEST_F(RopeTest, ASidewaysMoveFreezesTheRopeUntilTheNextUpOrDownRequest) {
    MakeRope();
    Step();
    rope->ropeSpeed = 2;
    rope->lastMoveLeftRight = true;
    float anchor = TopAnchor();
    Step(5);
    EXPECT_EQ(TopAnchor(), anchor);
    // Without the freeze, five frames with no request would have slowed the rope. The frozen rope
    // keeps its speed as well as its length.
    EXPECT_EQ(rope->ropeSpeed, 2.f);
    // A single request clears the flag and moves the anchor within the same frame.
    Drive(1, true, 2);
    EXPECT_FALSE(rope->lastMoveLeftRight);
    EXPECT_GT(TopAnchor(), anchor);
}

// A segment template on the rope's own object would copy the rope with each segment.
TEST_F(RopeTest, ATemplateThatHoldsTheRopeIsRefused) {
    MakeRope();
    GameObject* ropeGo = rope->gameObject();
    auto* own = ropeGo->AddComponent<ChainPart>();
    own->jointToPrevious = ropeGo->AddComponent<engine::HingeJoint2D>();
    own->jointToNext = ropeGo->AddComponent<engine::HingeJoint2D>();
    rope->ropeSegmentTemplate = own;
    engine::LogCapture log;
    Step();
    Drive(5, true);
    EXPECT_TRUE(rope->ropeSegments.empty());
    // Inactive objects are searched too, so a copied rope would be found even if it had been
    // switched off.
    EXPECT_EQ(engine::FindObjectsOfType<Rope>(true).size(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("the segment template holds the rope itself"));
}

TEST_F(RopeTest, ATemplateWithoutHingesIsReportedOnceAndLeavesNoCopies) {
    engine::LogCapture log;
    MakeRope(true);
    Step();
    Drive(20, true);
    EXPECT_TRUE(rope->ropeSegments.empty());
    // The rope is asked to grow for 20 frames after the first failure, yet the error must not be
    // logged again.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("the segment template has no body and/or hinge joint"));
    EXPECT_EQ(engine::FindObjectsOfType<ChainPart>(true).size(), 1u);  // the template alone
}

}  // namespace
}  // namespace tavlin::test
