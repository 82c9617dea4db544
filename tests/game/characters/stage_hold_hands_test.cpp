// The built-in stage's hands: the shared pointer finds the children's shoulders, and when
// their arm followers follow (as the hand-holding states make them), arms and hands reach
// the pointer's points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "engine/scene/scene_data.h"
#include "game/characters/arm_follower.h"
#include "game/characters/character_controler.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

class StageHoldHandsTest : public RootTest {
protected:
    // The fatal assertion ends only this function when the settings under data do not load, so
    // none of the later setup runs. The root is made last, when the engine's components are
    // registered and the data path is set.
    void SetUp() override {
        ASSERT_TRUE(engine::BuildSettings::Load(std::string(TAVLIN_SOURCE_DIR) + "/data"));
        RootTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        // The instance is static and may still hold a value from elsewhere. Clearing it means that
        // a pointer found later was set after this point.
        HoldHandsPointer::instance = nullptr;
        MakeReadyRoot();
    }
    void TearDown() override {
        RootTest::TearDown();
        engine::BuildSettings::Reset();
    }
};

// Where a bone stands in the world.
engine::Vector3 BoneInWorld(const ArmFollower& f, const engine::SkeletonUtilityBone& utility) {
    // The skeleton belongs to an object above the follower, so it is looked up through the
    // parents. The bone's worldX and worldY are relative to that object, whose transform then
    // carries them into the scene's world.
    auto* animation = f.GetComponentInParent<engine::SkeletonAnimation>();
    const engine::Bone* bone = animation->skeleton()->FindBone(utility.name());
    return animation->transform()->TransformPoint({bone->worldX, bone->worldY, 0});
}

TEST_F(StageHoldHandsTest, WhenThePairHoldsHandsArmsAndHandsReachThePointersPoints) {
    // The capture is opened before the stage is loaded, so messages written while it is built and
    // during its first three frames are searched too.
    engine::LogCapture log;
    auto data = engine::SceneData::LoadFile(engine::Application::dataPath() + "/scenes/stage_01.json");
    ASSERT_TRUE(data);
    BuildScene(*data);
    Step(3);
    HoldHandsPointer* pointer = HoldHandsPointer::instance.get();
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->isActiveAndEnabled());
    EXPECT_FALSE(log.Contains("is not set properly"));

    // Each child must give exactly two followers, so four are collected, the girl's first.
    std::vector<ArmFollower*> followers;
    for (CharacterControler* child : {CharacterControler::girl.get(), CharacterControler::boy.get()}) {
        ASSERT_NE(child, nullptr);
        std::vector<ArmFollower*> own;
        child->gameObject()->GetComponentsInChildren(own);
        ASSERT_EQ(own.size(), 2u);
        followers.insert(followers.end(), own.begin(), own.end());
    }
    for (ArmFollower* f : followers) {
        EXPECT_TRUE(f->isActiveAndEnabled());
        EXPECT_EQ(f->holdHandsPointer.get(), pointer);
        // Following is switched on by hand here, so the test needs no hand-holding state.
        f->Follow(true);
    }
    // Only where the bones stand after thirty frames is checked, not the way they take.
    Step(30);
    for (ArmFollower* f : followers) {
        SCOPED_TRACE(f->armBoneUtility->name() + (f->useLeadPoint ? " of the girl" : " of the boy"));
        // The arm's target depends on the child: the lead point for the girl, the follow point for
        // the boy. The hand's target is the same handsPoint for all four followers, which is what
        // makes the hands meet.
        const engine::Vector3 arm = f->useLeadPoint ? pointer->leadPoint() : pointer->followPoint();
        const engine::Vector3 armBone = BoneInWorld(*f, *f->armBoneUtility);
        const engine::Vector3 handBone = BoneInWorld(*f, *f->handBoneUtility);
        EXPECT_NEAR(armBone.x, arm.x, 1e-2f);
        EXPECT_NEAR(armBone.y, arm.y, 1e-2f);
        EXPECT_NEAR(handBone.x, pointer->handsPoint.x, 1e-2f);
        EXPECT_NEAR(handBone.y, pointer->handsPoint.y, 1e-2f);
    }
    // The hold point lies between the two, toward the girl.
    const float girlX = CharacterControler::girl->transform()->position().x;
    // Only horizontal distances count. With the girl at 0 and the boy at 2, a hold point at 0.8
    // passes (0.8 < 1.2), while the exact middle at 1 fails.
    const float boyX = CharacterControler::boy->transform()->position().x;
    EXPECT_LT(std::abs(pointer->holdPoint().x - girlX), std::abs(pointer->holdPoint().x - boyX));
}

}  // namespace
}  // namespace tavlin::test
