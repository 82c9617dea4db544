/*
 * Covers the skeleton runtime from parsing to pose: bone transforms, update hooks, animation,
 * inverse kinematics, skins and root motion. Most tests share one small arm whose numbers are easy
 * to follow by hand. A frame runs in a fixed order: AnimationState::Update advances time, Apply
 * writes local bone values and attachments, and UpdateWorldTransform runs the hooks and computes
 * world positions. World values read before that last call belong to the previous pose. The rest
 * check damaged files, which give null and a logged error, and the child skeleton that ships with
 * the project.
 */
#include "engine/animation/skeleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation_state.h"
#include "engine/animation/root_motion.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// upper (at (0, 1), pointing along +x) -> lower (1 further along) with length 1.
constexpr const char* kArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "x": 0, "y": 1, "length": 1},
    {"name": "lower", "parent": "upper", "x": 1, "y": 0, "length": 1},
    {"name": "target", "parent": "root", "x": 0, "y": 3}
  ],
  "slots": [{"name": "item", "bone": "lower", "attachment": null},
            {"name": "hand", "bone": "lower", "attachment": "open"}],
  "skins": {"default": {"hand": ["open", "fist"]}, "RED": {"hand": ["open"]}},
  "ik": [{"name": "reach", "bones": ["upper", "lower"], "target": "target", "mix": 0}],
  "animations": {
    "Walk": {"duration": 1, "bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 2, "y": 1}]}}},
    "Grab": {"duration": 1, "slots": {"hand": {"attachment": [{"time": 0, "name": "open"}, {"time": 0.5, "name": "fist"}]}},
             "bones": {"upper": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30, "curve": "stepped"},
                                             {"time": 1, "angle": 60}]}}}
  }
})";

// Every test gets a new skeleton, so changes to the pose do not carry over. The data member must
// stay declared before the skeleton, because members are initialised in declaration order and the
// skeleton is built from it.
class SkeletonTest : public ::testing::Test {
protected:
    SkeletonTest() : data(SkeletonData::Parse(kArm, "arm.json")), skeleton(data) {}
    // Dereferences the lookup unchecked, so the name has to be a bone in kArm.
    Bone& B(const char* name) { return *skeleton.FindBone(name); }
    std::shared_ptr<const SkeletonData> data;
    Skeleton skeleton;
};

void ExpectNear(Vector2 v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
}

TEST_F(SkeletonTest, WorldTransformsFollowTheParentChainAndTheFlips) {
    B("upper").rotation = 90;
    skeleton.UpdateWorldTransform();
    // The upper bone sits at (0, 1) and now points up, so the lower one, 1 further along, lands on
    // (0, 2).
    ExpectNear(B("lower").worldPosition(), 0, 2);
    EXPECT_NEAR(B("lower").worldRotation(), 90, 1e-4f);
    skeleton.ScaleX = -1;
    B("upper").rotation = 0;
    skeleton.UpdateWorldTransform();
    // Unflipped and unturned the lower bone is at (1, 1), and the flip negates its x.
    ExpectNear(B("lower").worldPosition(), -1, 1);
    ExpectNear(B("lower").LocalToWorld({1, 0}), -2, 1);
    // The inverse has to undo the flip too, returning the bone's tip to local (1, 0).
    ExpectNear(B("lower").WorldToLocal({-2, 1}), 1, 0);
    skeleton.ScaleY = -1;
    skeleton.UpdateWorldTransform();
    // ScaleX is still -1, so both axes are flipped here.
    ExpectNear(B("lower").worldPosition(), -1, -1);
}

TEST_F(SkeletonTest, ConstraintHooksOverrideLocalValuesBeforeWorldTransforms) {
    AnimationState state(data);
    state.SetAnimation(0, "Grab", false);
    int calls = 0;
    // Runs inside UpdateWorldTransform, after Apply has written the pose. Grab turns the bone from
    // 0 to 30 degrees in half a second, so 0.25 s gives 15.
    int token = skeleton.AddUpdateHook([&](Skeleton& s) {
        ++calls;
        EXPECT_FLOAT_EQ(s.FindBone("upper")->rotation, 15.f);  // the animation already posed it
        s.FindBone("upper")->rotation = 90;
    });
    state.Update(0.25f);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    EXPECT_EQ(calls, 1);
    ExpectNear(B("lower").worldPosition(), 0, 2);  // the override shows in this frame
    skeleton.RemoveUpdateHook(token);
    // If the hook were still registered, the count would rise, and its check for 15 would fail on
    // the 90 it left behind.
    skeleton.UpdateWorldTransform();
    EXPECT_EQ(calls, 1);
}

TEST_F(SkeletonTest, SteppedKeysHoldAndLinearKeysInterpolate) {
    AnimationState state(data);
    state.SetAnimation(0, "Grab", false);
    const float times[] = {0.25f, 0.5f, 0.74f, 1.0f};
    const float angles[] = {15, 30, 30, 60};
    float last = 0;
    for (int i = 0; i < 4; ++i) {
        // Update takes elapsed time, while the table holds absolute times, so the difference is
        // passed.
        state.Update(times[i] - last);
        last = times[i];
        state.Apply(skeleton);
        // At 0.74 the stepped key still holds 30, where interpolation would give 44.4. At 1.0 the
        // last key's 60 applies.
        EXPECT_NEAR(B("upper").rotation, angles[i], 1e-4f) << "at " << times[i];
    }
    // The attachment key at 0.5 has replaced "open".
    EXPECT_EQ(skeleton.FindSlot("hand")->attachmentName(), "fist");
}

TEST_F(SkeletonTest, TwoBoneIkReachesATargetInRange) {
    IkConstraint* ik = skeleton.FindIkConstraint("reach");
    ASSERT_NE(ik, nullptr);
    skeleton.UpdateWorldTransform();
    // The straight arm starts at (0, 1) and is two units long, so its tip is at (2, 1).
    ExpectNear(B("lower").LocalToWorld({1, 0}), 2, 1);  // mix 0: untouched
    ik->mix = 1;
    // The target's parent is the root at the origin, so local and world coordinates agree. It is
    // about 1.41 from the shoulder, within the arm's reach of 2.
    B("target").x = 1;
    B("target").y = 2;  // (1, 2): one unit right of and above the shoulder at (0, 1)
    skeleton.UpdateWorldTransform();
    ExpectNear(B("lower").LocalToWorld({1, 0}), 1, 2);
    // The elbow can bend to either side, at (1, 1) or (0, 2), and the tip must arrive at the same
    // point both ways.
    ik->bendPositive = false;
    skeleton.UpdateWorldTransform();
    ExpectNear(B("lower").LocalToWorld({1, 0}), 1, 2);
    // The solver writes only world transforms, so an unkeyed bone does not build up rotation from
    // frame to frame.
    EXPECT_FLOAT_EQ(B("upper").rotation, 0.f);  // IK leaves the local values alone
}

TEST_F(SkeletonTest, SkinsAndAttachmentsByName) {
    LogCapture capture;
    EXPECT_EQ(skeleton.skinName(), "default");
    EXPECT_TRUE(skeleton.SetSkin("RED"));
    EXPECT_EQ(skeleton.skinName(), "RED");
    EXPECT_FALSE(skeleton.SetSkin("BLUE"));
    // A refused skin leaves the current one in place.
    EXPECT_EQ(skeleton.skinName(), "RED");
    EXPECT_TRUE(capture.Contains(LogType::Error, "\"BLUE\""));

    Slot* hand = skeleton.FindSlot("hand");
    EXPECT_EQ(hand->attachmentName(), "open");
    // RED does not list "fist", but the default skin does, and that is enough for the name to be
    // accepted.
    EXPECT_TRUE(skeleton.SetAttachment("hand", "fist"));
    EXPECT_EQ(hand->attachmentName(), "fist");
    // No skin lists "claw", so the slot keeps what it had.
    EXPECT_FALSE(skeleton.SetAttachment("hand", "claw"));
    EXPECT_EQ(hand->attachmentName(), "fist");
    EXPECT_FALSE(skeleton.SetAttachment("tail", "fist"));
    EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "\"tail\""));
    EXPECT_TRUE(skeleton.SetAttachment("hand", ""));
    EXPECT_FALSE(hand->hasAttachment());

    SpriteAttachment key;
    key.sprite = "Key";
    key.shader = "Sprites/Burn";
    SpriteAttachment* sprite = skeleton.SetSpriteAttachment("item", key);
    ASSERT_NE(sprite, nullptr);
    sprite->SetFloat("_TextureFade", 0.5f);
    // Reading the value back through the slot shows that SetSpriteAttachment returns the slot's
    // own attachment, not a copy.
    EXPECT_FLOAT_EQ(skeleton.FindSlot("item")->sprite()->GetFloat("_TextureFade"), 0.5f);
    EXPECT_TRUE(skeleton.FindSlot("item")->hasAttachment());
    skeleton.SetSlotsToSetupPose();
    // The file gives "item" no attachment, so the setup pose removes the sprite, while the hand
    // goes back to "open".
    EXPECT_EQ(skeleton.FindSlot("item")->sprite(), nullptr);
    EXPECT_EQ(hand->attachmentName(), "open");
}

TEST_F(SkeletonTest, RootMotionCountsWholeLoopsAndCanIgnoreY) {
    const Animation& walk = *data->FindAnimation("Walk");
    // Walk moves the root by (2, 1) per pass, so half a pass gives (1, 0.5).
    ExpectNear(RootMotionDelta(walk, 0, 0.25f, 0.75f, false), 1, 0.5f);
    // From 0.5 to 2.5 is two full passes, hence twice (2, 1).
    ExpectNear(RootMotionDelta(walk, 0, 0.5f, 2.5f, true), 4, 2);  // across two wraps
    // Without looping, time stops at 1, which leaves only the second half of the clip.
    ExpectNear(RootMotionDelta(walk, 0, 0.5f, 2.5f, false), 1, 0.5f);  // held at the end

    AnimationState state(data);
    TrackEntry* e = state.SetAnimation(0, "Walk", true);
    state.Update(0.9f);
    state.Update(0.2f);
    RootMotion motion{0, false, {-2, 1}};
    // The last step ran from 0.9 to 1.1, across the loop, and covered 0.4 in x. The scale of -2
    // makes that -0.8, and y is 0 because the flag turns it off.
    ExpectNear(motion.Delta(*e), -0.8f, 0);
    state.Apply(skeleton);
    motion.RemoveFromPose(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones()[0].x, 0.f);
    // The looped time is 0.1, where the clip has y at 0.1. Only the x that was handed out as
    // motion is taken from the pose, and the ignored y stays visible.
    EXPECT_NEAR(skeleton.bones()[0].y, 0.1f, 1e-5f);
}

// The fragment doubles as the case's label and as text the logged error must contain.
struct DamagedCase {
    const char* text;
    const char* fragment;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.fragment; }

class DamagedSkeletonTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSkeletonTest, IsALoggedErrorNamingTheFileAndGivesNull) {
    LogCapture capture;
    // Unlike a bad attachment, which costs only itself, these faults refuse the whole file.
    EXPECT_EQ(SkeletonData::Parse(GetParam().text, "bad.json"), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "bad.json")) << GetParam().text;
    EXPECT_TRUE(capture.Contains(LogType::Error, GetParam().fragment)) << GetParam().text;
}

// The first text is 27 characters long, so the parser fails at column 28, where input ends. The
// last row states no duration, so the clip's length comes from its only event, at 1e-45.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSkeletonTest,
    ::testing::Values(
        DamagedCase{R"({"bones": [{"name": "root"})", "bad.json:1:28: syntax error"},
        DamagedCase{R"([1, 2])", "not an object"},
        DamagedCase{R"({"bones": []})", "at least one bone"},
        DamagedCase{R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}]})", "\"b\""},
        DamagedCase{R"({"bones": [{"name": "root", "x": "1"}]})", "\"x\" is not a number"},
        DamagedCase{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hand"}]})", "\"hand\""},
        DamagedCase{R"({"bones": [{"name": "root"}], "animations": {"A": {"bones": {"leg": {}}}}})", "\"leg\""},
        DamagedCase{R"({"bones": [{"name": "root"}],
                        "animations": {"A": {"events": [{"time": 0, "name": "boom"}]}}})", "\"boom\""},
        DamagedCase{R"({"bones": [{"name": "root"}],
                        "animations": {"A": {"bones": {"root": {"rotate": [{"time": 0, "curve": "bezier"}]}}}}})",
                    "rotate[0]"},
        DamagedCase{R"({"bones": [{"name": "root"}], "mixes": [{"from": "A", "to": "B"}]})", "\"A\""},
        // A looping clip this short would deliver its passes without bound.
        DamagedCase{R"({"bones": [{"name": "root"}], "animations": {"A": {"duration": 1e-30}}})",
                    "\"duration\" below the shortest clip"},
        DamagedCase{R"({"bones": [{"name": "root"}], "events": {"e": {}},
                        "animations": {"A": {"events": [{"time": 1e-45, "name": "e"}]}}})",
                    "\"duration\" below the shortest clip"}));

TEST(SkeletonFileTest, MissingFileIsALoggedError) {
    LogCapture capture;
    EXPECT_EQ(SkeletonData::LoadFile("/nonexistent/child.json"), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "/nonexistent/child.json"));
}

TEST(SkeletonFileTest, BuiltInChildSkeletonLoadsAndWalks) {
    auto data = SkeletonData::LoadFile(std::string(TAVLIN_SOURCE_DIR) + "/data/skeletons/child.json");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    for (const char* bone : {"root", "hip", "korpus_2", "plecy_02", "head"})
        EXPECT_NE(skeleton.FindBone(bone), nullptr) << bone;
    EXPECT_NE(skeleton.FindSlot("item"), nullptr);
    EXPECT_FALSE(skeleton.FindSlot("item")->hasAttachment());
    AnimationState state(data);
    std::vector<std::string> steps;
    // Registered before the walk starts so the first footstep is not missed.
    state.onEvent += [&](TrackEntry&, const EventKey& e) { steps.push_back(e.name() + ":" + e.stringValue); };
    for (const char* name : {"Idle", "Walk", "Run", "Jump", "PickUp"}) {
        const Animation* a = data->FindAnimation(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_GT(a->duration, 0.f) << name;
    }
    state.SetAnimation(0, "Walk", true);
    // Thirty steps of 1/30 second make one second of walking, with the pose updated in the usual
    // frame order.
    for (int i = 0; i < 30; ++i) {
        state.Update(1.f / 30);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    // Exact equality also catches a footstep delivered twice or in the wrong order.
    EXPECT_EQ(steps, (std::vector<std::string>{"Play_Footstep:left", "Play_Footstep:right"}));
    EXPECT_NEAR(skeleton.FindBone("head")->worldY, 0.98f, 0.05f);
}

}  // namespace
}  // namespace engine
