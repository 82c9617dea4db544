/*
 * Tests the helpers that sit between a skeleton's pose and the scene: bones driven by objects,
 * objects that follow bones, rotation limits, root motion, the UI skeleton and skipping of unseen
 * skeletons. Kid loads a scene with one skeleton object and whatever extra components or children
 * a test pastes in. Step then runs frames of a thirtieth of a second, and the tests compare
 * transforms and bones afterwards. Expected values follow from the simple arm skeleton below,
 * whose bones are one unit apart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/animation/bone_follower.h"
#include "engine/animation/bone_rotation_clamp.h"
#include "engine/animation/register_animation.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/animation/skeleton_root_motion.h"
#include "engine/animation/skeleton_utility_bone.h"
#include "engine/core/application.h"
#include "engine/object/transform.h"
#include "engine/render/register_render.h"
#include "engine/ui/register_ui.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine_fixture.h"

namespace engine {
namespace {

// An arm of two unit bones off the root; Swing turns the arm 0 -> 90 degrees, Walk moves the
// root by (2, 1), each over one second.
constexpr const char* kBoneArm = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}, {"name": "hand", "parent": "arm", "x": 1}],
  "animations": {
    "Idle": {"duration": 1},
    "Swing": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "Walk": {"duration": 1, "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 1}]}}}
  }})";

// Render and UI types are registered as well, because some scenes here contain a MeshRenderer, a
// Camera or a Canvas.
class BoneUtilityTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimationComponents();
        RegisterRenderComponents();
        RegisterUiComponents();
        std::filesystem::create_directories(folder / "skeletons");
        std::ofstream(folder / "skeletons/arm.json") << kBoneArm;
        Application::SetDataPath(folder.path());
    }
    // A skeleton object "Kid" playing `animation` looped, with more components and children.
    static SkeletonAnimation* Kid(const std::string& animation, const std::string& more = "",
                                  const std::string& children = "", const std::string& fields = "") {
        // The extra texts are pasted straight after existing JSON items, so each one that is not
        // empty must begin with a comma. `fields` lands inside the skeleton's fields, `more` in
        // its component list and `children` in the object list.
        auto roots = LoadSceneText(R"({"objects": [{"id": "kid", "name": "Kid", "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/arm", "loop": true,
             "AnimationName": ")" + animation + "\"" + fields + "}}" + more + "]}" + children + "]}");
        return roots.empty() ? nullptr : roots[0]->GetComponent<SkeletonAnimation>();
    }
    // The ASSERT leaves only this helper, not the test that called it, so a test goes on after a
    // null transform.
    static void ExpectAt(const Transform* t, Vector3 p) {
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->position().x, p.x, 1e-4f);
        EXPECT_NEAR(t->position().y, p.y, 1e-4f);
        EXPECT_NEAR(t->position().z, p.z, 1e-4f);
    }
    testing_support::TempFolder folder;
};

TEST_F(BoneUtilityTest, AnOverriddenBoneMovesItsFollowersInTheSameFrame) {
    auto* sa = Kid("Idle", "", R"(,
        {"id": "arm", "name": "arm", "parent": "kid", "components": [{"type": "SkeletonUtilityBone", "fields": {"mode": 1}}]},
        {"id": "hand", "name": "hand", "parent": "kid", "transform": {"position": [0, 0, -0.5]},
         "components": [{"type": "SkeletonUtilityBone", "fields": {"mode": 0}}]})");
    ASSERT_TRUE(sa && sa->valid());
    Transform* arm = sa->transform()->Find("arm");
    Transform* hand = sa->transform()->Find("hand");
    // The marker is no child of the skeleton, so the follower has to be told which skeleton to
    // use.
    GameObject* marker = GameObject::Create("Marker");
    auto* follower = marker->AddComponent<BoneFollower>();
    follower->SetBone("hand", sa);
    EXPECT_TRUE(follower->valid());

    sa->transform()->SetPosition({10, 0, 0});
    arm->SetLocalPosition({0, 2, 0});
    arm->SetLocalEulerAngles({0, 0, 90});
    Step();
    Bone* armBone = sa->skeleton()->FindBone("arm");
    EXPECT_NEAR(armBone->rotation, 90.f, 1e-3f);
    // The arm is at (0, 2) and turned by 90 degrees, so the hand's offset of one along x points
    // up: (0, 3), plus the object's 10 in x. Position along z is not taken from the bone.
    ExpectAt(hand, {10, 3, -0.5f});  // z kept
    EXPECT_NEAR(hand->eulerAngles().z, 90.f, 1e-3f);
    ExpectAt(marker->transform(), {10, 3, 0});

    // A new skeleton: the helpers bind to it instead of keeping bones of the old one.
    sa->Initialize(true);
    // The arm keeps its 90 degrees, so the hand ends one above it: -2 plus 1 is -1.
    arm->SetLocalPosition({0, -2, 0});
    Step();
    ExpectAt(hand, {10, -1, -0.5f});
    ExpectAt(marker->transform(), {10, -1, 0});

    // Off: neither the override nor the follower acts any more.
    follower->SetEnabled(false);
    arm->GetComponent<SkeletonUtilityBone>()->SetEnabled(false);
    arm->SetLocalPosition({0, 4, 0});
    marker->transform()->SetPosition({0, 0, 0});
    Step();
    // Idle animates no bone, so the arm bone keeps the last overridden values and the hand stays
    // where it was, although the arm object moved.
    ExpectAt(hand, {10, -1, -0.5f});
    ExpectAt(marker->transform(), {0, 0, 0});
}

TEST_F(BoneUtilityTest, AnUnknownBoneIsOneErrorAndNothingMoves) {
    LogCapture capture;
    auto* sa = Kid("Idle", R"(, {"type": "BoneRotationClamp", "fields": {"boneName": "tail"}})", R"(,
        {"id": "c", "name": "Child", "parent": "kid", "transform": {"position": [5, 5, 0]},
         "components": [{"type": "BoneFollower", "fields": {"boneName": "wing"}}]})");
    ASSERT_TRUE(sa && sa->valid());
    Step(3);
    // Three frames ran, but each of the two components reports its missing bone once, not once a
    // frame.
    EXPECT_EQ(capture.Count(LogType::Error), 2);
    EXPECT_TRUE(capture.Contains(LogType::Error, "wing"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "tail"));
    ExpectAt(sa->transform()->Find("Child"), {5, 5, 0});
}

TEST_F(BoneUtilityTest, ClampsWrapThenBound) {
    struct Case {
        float angle, min, max, expected;
    };
    // The angle is first brought into the half turn either side of zero: 370 becomes 10, and -200
    // becomes 160 and is then cut to 30. The case with 30 and -30 shows that swapped limits are
    // accepted.
    for (const Case& c : {Case{90, -30, 30, 30}, Case{370, -30, 30, 10}, Case{-200, -30, 30, 30},
                          Case{-190, -180, 180, 170}, Case{10, 30, -30, 10}, Case{-45, -30, 30, -30}})
        EXPECT_FLOAT_EQ(BoneRotationClamp::Clamp(c.angle, c.min, c.max), c.expected) << c.angle;

    auto* sa = Kid("Swing", R"(, {"type": "BoneRotationClamp", "fields": {"boneName": "arm", "min": -10, "max": 45}})");
    ASSERT_TRUE(sa && sa->valid());
    Step(24);  // 0.8 s: the animation says 72 degrees
    EXPECT_NEAR(sa->skeleton()->FindBone("arm")->rotation, 45.f, 1e-4f);
    // The world rotation agrees with the clamped value, so it was worked out after the clamp. The
    // root is not turned, which makes both angles equal.
    EXPECT_NEAR(sa->skeleton()->FindBone("arm")->worldRotation(), 45.f, 1e-3f);
}

TEST_F(BoneUtilityTest, RootMotionMovesTheObjectInsteadOfTheRoot) {
    struct Case {
        const char* fields;
        Vector3 moved;
        float rootYInPose;
    };
    // After half a second Walk has moved the root by (1, 0.5). Without useY the height stays on
    // the bone, with it the height goes to the object, and killY removes it from both. Scale
    // multiplies what the object receives: -2 times 1 and 2 times 0.5.
    const Case cases[] = {
        {R"("useY": false)", {1, 0, 0}, 0.5f},
        {R"("useY": true)", {1, 0.5f, 0}, 0},
        {R"("useY": true, "killY": true)", {1, 0, 0}, 0},
        {R"("useY": true, "scale": {"x": -2, "y": 2})", {-2, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The cases share one test, so the engine is reset and set up again by hand. Otherwise
        // objects from the previous case would still be there.
        Engine::Reset();
        SetUp();
        auto* sa = Kid("Walk", std::string(R"(, {"type": "SkeletonRootMotion", "fields": {)") + c.fields + "}}");
        ASSERT_TRUE(sa && sa->valid());
        Step(15);  // half a second
        ExpectAt(sa->transform(), c.moved);
        Bone* root = sa->skeleton()->rootBone();
        EXPECT_NEAR(root->x, 0.f, 1e-4f);
        EXPECT_NEAR(root->y, c.rootYInPose, 1e-4f);
    }
}

TEST_F(BoneUtilityTest, AFlippedSkeletonWalksTheOtherWay) {
    auto* sa = Kid("Walk", R"(, {"type": "SkeletonRootMotion", "fields": {}})", "", R"(, "initialFlipX": true)");
    ASSERT_TRUE(sa && sa->valid());
    Step(15);
    // The flip turns the root's +1 into -1 for the object. Height stays 0 because useY is off
    // unless asked for.
    ExpectAt(sa->transform(), {-1, 0, 0});
}

TEST_F(BoneUtilityTest, TheUiSkeletonLoopsItsStartingAnimation) {
    auto roots = LoadSceneText(R"({"objects": [
        {"id": "menu", "name": "Menu", "ui": true, "components": [{"type": "Canvas", "fields": {}}]},
        {"id": "kid", "name": "Kid", "ui": true, "parent": "menu", "components": [{"type": "SkeletonGraphic",
         "fields": {"skeletonDataAsset": "skeletons/arm", "startingAnimation": "Swing"}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* graphic = roots[0]->transform()->Find("Kid")->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(graphic && graphic->valid());
    EXPECT_NE(graphic->canvas(), nullptr);
    int completes = 0;
    graphic->state()->onComplete += [&](TrackEntry&) { ++completes; };
    Step(45);  // 1.5 s
    // Swing lasts 1 s, so 1.5 s holds one complete pass and half of the next, which puts the arm
    // at 45 degrees. The scene text does not ask for looping.
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(graphic->state()->GetCurrent(0)->loop);
    EXPECT_NEAR(graphic->skeleton()->FindBone("arm")->rotation, 45.f, 1e-3f);
}

TEST_F(BoneUtilityTest, AnUnseenSkeletonKeepsTimeButSkipsThePose) {
    auto* sa = Kid("Swing", R"(, {"type": "MeshRenderer", "fields": {}}, {"type": "SkeletonRootMotion", "fields": {}})",
                   "", R"(, "updateWhenInvisible": false)");
    ASSERT_TRUE(sa && sa->valid());
    // A second track moves the root, so the root motion component has something to work on while
    // the skeleton is unseen.
    sa->state()->AddAnimation(1, "Walk", true, 0);
    Step(15);  // no camera: unseen
    EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sa->skeleton()->FindBone("arm")->rotation, 0.f);

    LoadSceneText(R"({"objects": [{"id": "cam", "name": "Main Camera", "tag": "MainCamera",
        "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "fields": {}}]}]})");
    Step();  // seen from this frame's visibility pass on: posed at once
    // Sixteen frames are 0.533 s, and at 90 degrees a second that is 48. The pose catches up with
    // the time kept while unseen instead of starting from 0. Three more frames add 9 degrees.
    EXPECT_NEAR(sa->skeleton()->FindBone("arm")->rotation, 48.f, 1e-3f);
    Step(3);
    EXPECT_NEAR(sa->skeleton()->FindBone("arm")->rotation, 57.f, 1e-3f);
}

}  // namespace
}  // namespace engine
