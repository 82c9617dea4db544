// The skull trap: a lunge along its local +x and back, which a child entering meanwhile does
// not restart, and chewing only while it idles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "game/enemies/creatures/skull_trap.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Drives a skull trap built from scene text by calling its trigger handlers directly and advancing
// time in fixed steps of 0.05 s, so that waits and movements can be counted in steps. A child's
// entry sets doingHaps, which stays set through the wait, the way out and the way back. The
// mouth's handler starts a chew on the same skeleton, but only when the skull is idle. The test
// therefore follows the flag, the local x and the animation name together.
constexpr float kSkullDt = 0.05f;

class SkullTrapTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        boy = Walker("Boy", CharacterType::boy, true);
        // Gravity does not move a kinematic body, so the boy does not fall during the seconds of
        // stepping.
        boy->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // The holder at x 10 is scaled by -1, so the skull's local x 1 lies at world x 10 - 1 = 9,
        // and a growing local x moves it towards smaller world x.
        auto roots = LoadSceneText(R"({"name": "t", "objects": [
          {"id": "holder", "name": "Holder", "transform": {"position": [10, 0, 0], "scale": [-1, 1, 1]}},
          {"id": "skull", "name": "Skull", "parent": "holder", "transform": {"position": [1, 0, 0]}, "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/skull", "AnimationName": "skull_idle", "loop": true}},
            {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/skull_table"}},
            {"type": "Animations"}, {"type": "Skull_kill", "fields": {"anim": {"$ref": "skull"}}}]},
          {"id": "mouth", "name": "Mouth", "parent": "skull", "components": [{"type": "Skull_Haps", "fields": {"skull": {"$ref": "skull"}}}]},
          {"id": "bone", "name": "Bone", "tag": "Finish", "components": [{"type": "BoxCollider2D"}]}]})");
        // A fatal failure in SetUp returns before the lookups below and keeps the test body from
        // running with null pointers.
        ASSERT_FALSE(roots.empty());
        skull = engine::GameObject::Find("Skull")->GetComponent<Skull_kill>();
        mouth = engine::GameObject::Find("Mouth")->GetComponent<Skull_Haps>();
        bone = engine::GameObject::Find("Bone")->GetComponent<engine::Collider2D>();
        Step(3, kSkullDt);
    }
    // With no animation on track 0 this gives an empty string, so a comparison fails instead of
    // reading a missing name.
    std::string Lead() const {
        auto name = skull->anim->GetCurrentAnimationName(0);
        return name ? std::string(*name) : "";
    }
    float LocalX() const { return skull->transform()->localPosition().x; }

    CharacterControler* boy = nullptr;
    Skull_kill* skull = nullptr;
    Skull_Haps* mouth = nullptr;
    engine::Collider2D* bone = nullptr;
};

TEST_F(SkullTrapTest, ALungeRunsOutAndBackAndAChildEnteringMeanwhileStartsNothing) {
    EXPECT_EQ(Lead(), "skull_idle");
    skull->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_TRUE(skull->doingHaps);
    // Nine steps make 0.45 s, still inside the wait; two more make 0.55 s, past it. Neither check
    // falls on the half second itself, where rounding could decide.
    Step(9, kSkullDt);
    EXPECT_FLOAT_EQ(LocalX(), 1) << "it waits half a second";
    Step(2, kSkullDt);
    EXPECT_GT(LocalX(), 1);
    EXPECT_LT(skull->transform()->position().x, 9) << "mirrored by its parent, it lunges west";
    EXPECT_EQ(Lead(), "skull_attack");
    float reach = 1;
    int frames = 0;
    // Both triggers fire again in every frame of the lunge, and a restart would show as a longer
    // run or a wrong reach. The limit of 100 frames, 5 s, ends the loop even if the flag never
    // clears.
    while (skull->doingHaps && frames < 100) {
        skull->OnTriggerEnter2D(ColliderOf(boy));
        mouth->OnTriggerEnter2D(bone);
        reach = std::max(reach, LocalX());
        Step(1, kSkullDt);
        ++frames;
    }
    EXPECT_FLOAT_EQ(reach, 8) << "7 units out";
    EXPECT_FLOAT_EQ(LocalX(), 1) << "and back at rest";
    // The tolerance admits 36 to 44 frames, counted from the 0.55 s already stepped.
    EXPECT_NEAR(frames * kSkullDt, 2, 0.2f) << "one lunge, about a second each way";
    EXPECT_EQ(Lead(), "skull_idle") << "not chewed during the lunge";

    mouth->OnTriggerEnter2D(bone);
    EXPECT_EQ(Lead(), "skull_eat");
    Step(2, kSkullDt);
    mouth->OnTriggerEnter2D(bone);
    EXPECT_EQ(Lead(), "skull_eat") << "still chewing";
    // With the two steps before, 0.7 s have passed since the chew began.
    Step(12, kSkullDt);
    EXPECT_EQ(Lead(), "skull_idle") << "one chew, not two";
    skull->OnTriggerEnter2D(ColliderOf(boy));
    EXPECT_TRUE(skull->doingHaps) << "back at rest, a new entry lunges again";
}

}  // namespace
}  // namespace tavlin::test
