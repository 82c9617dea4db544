// Arm and bone following: the arm's approach to the pointer's points, the shared-pointer test,
// the save record, bone following across the children and hiding a slot.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_utility_bone.h"
#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "game/characters/arm_follower.h"
#include "game/characters/bone_follow.h"
#include "game/characters/hide_attachement.h"
#include "tests/game/characters/hold_hands_fixture.h"

namespace tavlin::test {
namespace {

// A reference table, the shared pointer and a custom one, and a child skeleton whose right
// arm and hand bones have utilities, with an arm follower over them.
constexpr const char* kArmScene = R"({"name": "arms", "objects": [
  {"id": "table-obj", "name": "Table", "components": [
    {"type": "ReferenceTable", "id": "table", "fields": {"data": [{"$ref": "hh-save"}]}}]},
  {"id": "hh", "name": "HoldHands", "transformId": "hh-tr", "components": [
    {"type": "GameObjectSave", "id": "hh-save", "fields": {"values": [{"$ref": "hh-tr"}, {"$ref": "hh-save"},
      {"$ref": "hh-shared"}, {"$ref": "hh-custom"}]}},
    {"type": "HoldHandsPointer", "id": "hh-shared"},
    {"type": "CustomHoldHandsPointer", "id": "hh-custom"}]},
  {"id": "kid", "name": "Kid", "components": [
    {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child", "AnimationName": "Idle", "loop": true}},
    {"type": "ArmFollower", "id": "arm", "fields": {"armBoneUtility": {"$ref": "arm-u"},
      "handBoneUtility": {"$ref": "hand-u"}, "useLeadPoint": true, "side": 1}}]},
  {"id": "arm_r_up", "name": "arm_r_up", "parent": "kid", "components": [{"type": "SkeletonUtilityBone", "id": "arm-u"}]},
  {"id": "hand_r", "name": "hand_r", "parent": "kid", "components": [{"type": "SkeletonUtilityBone", "id": "hand-u"}]}]})";

class ArmFollowerTest : public HoldHandsTest {
protected:
    void SetUp() override {
        HoldHandsTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        auto roots = LoadSceneText(kArmScene);
        ASSERT_EQ(roots.size(), 3u);
        shared = roots[1]->GetComponent<HoldHandsPointer>();
        custom = roots[1]->GetComponent<CustomHoldHandsPointer>();
        arm = roots[2]->GetComponent<ArmFollower>();
        Step();  // first runs; the shared pointer finds no children and keeps the points given
        for (HoldHandsPointer* p : {shared, static_cast<HoldHandsPointer*>(custom)}) p->SetEnabled(false);
        shared->_holdPoint = {1, 1, 0};
        shared->off = {0.5f, 0, 0};
        shared->handsPoint = {1, 0.5f, 0};
        custom->_holdPoint = {-1, 2, 0};
        custom->handsPoint = {-1, 1.5f, 0};
    }
    engine::Vector3 ArmAt() const { return arm->armBoneUtility->transform()->position(); }
    engine::Vector3 HandAt() const { return arm->handBoneUtility->transform()->position(); }
    engine::Bone* BoneOf(const char* name) const {
        return arm->GetComponent<engine::SkeletonAnimation>()->skeleton()->FindBone(name);
    }

    HoldHandsPointer* shared = nullptr;
    CustomHoldHandsPointer* custom = nullptr;
    ArmFollower* arm = nullptr;
};

TEST_F(ArmFollowerTest, ArmsCoverFifteenTimesTheFrameTimeOfTheWayEachUpdate) {
    ASSERT_TRUE(arm->isActiveAndEnabled());
    EXPECT_EQ(arm->holdHandsPointer.get(), shared);
    EXPECT_FALSE(arm->armBoneUtility->keepZ);
    arm->Follow(true);
    EXPECT_EQ(arm->armBoneUtility->mode, engine::BoneUtilityMode::Override);
    const engine::Vector3 lead = shared->leadPoint();
    const engine::Vector3 hands = shared->handsPoint;
    for (int frame = 0; frame < 3; ++frame) {
        const engine::Vector3 arm0 = ArmAt();
        const engine::Vector3 hand0 = HandAt();
        Step(1, 1.f / 30);  // 15 × 1/30: half of what is left
        EXPECT_NEAR((ArmAt() - lead).magnitude(), (arm0 - lead).magnitude() / 2, 1e-4f);
        EXPECT_NEAR((HandAt() - hands).magnitude(), (hand0 - hands).magnitude() / 2, 1e-4f);
    }
    Step(30);
    // The bones stand where their utilities are: the arms reach the pointer's points.
    EXPECT_NEAR(BoneOf("arm_r_up")->worldX, lead.x, 1e-3f);
    EXPECT_NEAR(BoneOf("arm_r_up")->worldY, lead.y, 1e-3f);
    EXPECT_NEAR(BoneOf("hand_r")->worldX, hands.x, 1e-3f);
    EXPECT_NEAR(BoneOf("hand_r")->worldY, hands.y, 1e-3f);

    // Letting go hands the bones back to the animation: the utilities follow them again.
    arm->Follow(false);
    EXPECT_EQ(arm->armBoneUtility->mode, engine::BoneUtilityMode::Follow);
    Step(2);
    EXPECT_NEAR(ArmAt().x, BoneOf("arm_r_up")->worldX, 1e-4f);
}

TEST_F(ArmFollowerTest, OnlyTheCustomCallMovesAFollowerOffTheSharedPointer) {
    arm->holdHandsPointer = custom;
    arm->Follow(true);
    EXPECT_FALSE(arm->follow());
    EXPECT_EQ(arm->armBoneUtility->mode, engine::BoneUtilityMode::Follow);
    arm->FollowCustom(true);
    EXPECT_TRUE(arm->follow());
    EXPECT_EQ(arm->handBoneUtility->mode, engine::BoneUtilityMode::Override);
    arm->ExecuteSnapUpdate();
    EXPECT_NEAR((ArmAt() - custom->leadPoint()).magnitude(), 0, 1e-5f);
    EXPECT_NEAR((HandAt() - custom->handsPoint).magnitude(), 0, 1e-5f);
}

TEST_F(ArmFollowerTest, ARestoredFollowerHoldsItsOwnPointerAtOnce) {
    arm->holdHandsPointer = custom;
    arm->FollowCustom(true);
    const std::string saved = arm->ProcessSave();
    EXPECT_EQ(saved, R"({"holdHandsPointer":{"t1":"hh","t2":"hh-custom"},"follow":true})");

    arm->holdHandsPointer = shared;
    arm->Follow(false);
    arm->RestoreFromSave(saved);
    EXPECT_EQ(arm->holdHandsPointer.get(), custom);
    EXPECT_TRUE(arm->follow());
    const engine::Vector3 arm0 = ArmAt();
    Step(1, 1.f / 30);
    EXPECT_NEAR((ArmAt() - custom->leadPoint()).magnitude(), (arm0 - custom->leadPoint()).magnitude() / 2, 1e-4f);

    // An empty text changes nothing; a damaged one is logged and changes nothing.
    arm->RestoreFromSave("");
    engine::LogCapture log;
    arm->RestoreFromSave(R"({"holdHandsPointer": 3, "follow": false})");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(arm->follow());
}

// A skeleton object under a child, made inactive so its fields are set before it is created.
engine::GameObject* SkeletonUnder(engine::Transform* parent, const std::string& name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetActive(false);
    o->transform()->SetParent(parent, false);
    auto* s = o->AddComponent<engine::SkeletonAnimation>();
    s->skeletonDataAsset = "skeletons/child";
    s->AnimationName = "Idle";
    s->loop = true;
    return o;
}

engine::SkeletonUtilityBone* UtilityUnder(engine::GameObject* skeleton, const std::string& bone) {
    engine::GameObject* o = engine::GameObject::Create(bone);
    o->transform()->SetParent(skeleton->transform(), false);
    return o->AddComponent<engine::SkeletonUtilityBone>();
}

class BoneFollowTest : public HoldHandsTest {
protected:
    void SetUp() override {
        HoldHandsTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    }
};

TEST_F(BoneFollowTest, ABoneFollowsTheNamedBoneOfTheOtherChildOrIsLeftToTheAnimation) {
    boy = Child("Boy", CharacterType::boy, true, 0);
    girl = Child("Girl", CharacterType::girl, false, 3);
    engine::GameObject* girlSkeleton = SkeletonUnder(girl->transform(), "GirlSkeleton");
    girlSkeleton->SetActive(true);
    engine::SkeletonUtilityBone* girlHand = UtilityUnder(girlSkeleton, "hand_l");

    engine::GameObject* boySkeleton = SkeletonUnder(boy->transform(), "BoySkeleton");
    auto* follow = boySkeleton->AddComponent<BoneFollow>();
    auto* missing = boySkeleton->AddComponent<BoneFollow>();
    boySkeleton->SetActive(true);
    engine::SkeletonUtilityBone* hand = UtilityUnder(boySkeleton, "hand_r");
    hand->mode = engine::BoneUtilityMode::Override;
    engine::SkeletonUtilityBone* foot = UtilityUnder(boySkeleton, "foot_r");
    foot->mode = engine::BoneUtilityMode::Override;
    follow->owner = boy;
    follow->myBone = hand;
    follow->otherBoneName = "hand_l";
    follow->offset = {0, 0.5f, 0};
    follow->active = true;
    missing->owner = boy;
    missing->myBone = foot;
    missing->otherBoneName = "no_such_bone";
    missing->active = true;
    Step(3);

    EXPECT_EQ(follow->otherBone.get(), girlHand);
    // The girl's hand utility follows its bone in the late calls, after the boy's skeleton
    // updated: the boy's hand is where hers was a frame before, and that is near.
    const engine::Vector3 target = girlHand->transform()->position() + follow->offset;
    EXPECT_NEAR((hand->transform()->position() - target).magnitude(), 0, 5e-3f);
    EXPECT_TRUE(hand->enabled());
    // No such bone on the girl: the foot stays where the animation puts it.
    EXPECT_EQ(missing->otherBone.get(), nullptr);
    EXPECT_FALSE(foot->enabled());

    follow->active = false;
    Step();
    EXPECT_FALSE(hand->enabled());
}

TEST_F(BoneFollowTest, HideAttachementEmptiesItsSlotWhenTheObjectStarts) {
    engine::GameObject* o = SkeletonUnder(nullptr, "Kid");
    o->GetComponent<engine::SkeletonAnimation>()->AnimationName.clear();  // no keys show the slot again
    auto* hide = o->AddComponent<HideAttachement>();
    hide->attachementName = "eyes";
    o->SetActive(true);
    auto* s = o->GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(s->skeleton()->FindSlot("eyes")->hasAttachment());
    EXPECT_EQ(hide->skeletonAnimation.get(), s);
    Step();
    EXPECT_FALSE(s->skeleton()->FindSlot("eyes")->hasAttachment());
    EXPECT_EQ(HideAttachement().attachementName, "item");
}

}  // namespace
}  // namespace tavlin::test
