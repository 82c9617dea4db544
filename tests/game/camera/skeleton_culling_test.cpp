#include <gtest/gtest.h>

#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/scenery/skeleton_culling.h"
#include "tests/game/characters/animations_fixture.h"

namespace tavlin {
namespace {

class SkeletonCullingTest : public test::AnimationsTest {
protected:
    void SetUp() override {
        AnimationsTest::SetUp();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->transform()->SetPosition({0, 0, -10});
    }

    // A child skeleton at x with its mesh renderer (no authored bounds) and the given culling
    // component, optionally under a parent.
    static engine::GameObject* Skeleton(const std::string& name, float x, const std::string& culling,
                                        engine::GameObject* parent = nullptr) {
        auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": ")" + name + R"(", "name": ")" + name +
                                   R"(", "transform": {"position": [)" + std::to_string(x) + R"(, 0, 0]}, "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/child", "AnimationName": "Walk", "loop": true}},
            {"type": "MeshRenderer"}, {"type": ")" + culling + R"("}]}]})");
        engine::GameObject* o = roots.empty() ? nullptr : roots[0];
        if (o && parent) o->transform()->SetParent(parent->transform(), true);
        return o;
    }
    static engine::GameObject* Part(float x) {
        engine::GameObject* o = engine::GameObject::Create("Part");
        o->transform()->SetPosition({x, 0, 0});
        o->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create("part", {0, 0, 100, 100}));
        o->AddComponent<OutOfCameraPart>();
        return o;
    }
    static bool On(engine::GameObject* o) { return o->GetComponent<engine::SkeletonAnimation>()->enabled(); }
    static float TrackTime(engine::GameObject* o) {
        return o->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0)->trackTime;
    }
    static void MoveTo(engine::GameObject* o, float x) { o->transform()->SetPosition({x, 0, 0}); }
};

TEST_F(SkeletonCullingTest, ASkeletonAnimatesOnlyWhileSeen) {
    engine::GameObject* far = Skeleton("Far", 100, "OutOfCameraSkeletonAnimationDisable");
    engine::GameObject* near = Skeleton("Near", 0, "OutOfCameraSkeletonAnimationDisable");
    // Switched off before it ever moved, the skeleton keeps a box to be seen by.
    EXPECT_GT(far->GetComponent<engine::MeshRenderer>()->bounds().size().y, 0.5f);
    EXPECT_FALSE(On(far));
    Step(10);
    EXPECT_FALSE(On(far));
    EXPECT_EQ(TrackTime(far), 0);
    EXPECT_TRUE(On(near));
    EXPECT_GT(TrackTime(near), 0);
    // The mesh renderer stays on, so leaving and coming back are both reported.
    MoveTo(near, 100);
    Step();
    EXPECT_FALSE(On(near));
    EXPECT_TRUE(near->GetComponent<engine::MeshRenderer>()->enabled());
    MoveTo(far, 0);
    Step();
    EXPECT_TRUE(On(far));
}

TEST_F(SkeletonCullingTest, ACharacterInPiecesAnimatesWhileAnyPieceIsSeen) {
    struct Case {
        const char* what;
        float pieceX, partX;
        bool animates;
    };
    for (Case c : {Case{"all out of view", 100, 100, false}, Case{"its own piece in view", 0, 100, true},
                   Case{"a reporting part in view", 100, 0, true}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        engine::GameObject* main = Skeleton("Main", 100, "OutOfCameraSeparatedSkeletonAnimationDisable");
        engine::GameObject* piece = Skeleton("Arm", c.pieceX, "OutOfCameraSkeletonAnimationDisable", main);
        engine::GameObject* part = Part(c.partX);
        // The piece came under the manager after its creation and the part lies elsewhere in the
        // scene, named on the manager: gathering again takes both in.
        auto* manager = main->GetComponent<OutOfCameraSeparatedSkeletonAnimationDisable>();
        manager->otherOutOfCameraParts.emplace_back(part->GetComponent<OutOfCameraPart>());
        manager->OnDestroy();
        manager->Awake();
        ASSERT_EQ(manager->parts.size(), 2u);
        EXPECT_EQ(piece->GetComponent<OutOfCameraSkeletonAnimationDisable>()->parentSkeleton(), manager);
        Step(3);
        EXPECT_EQ(On(main), c.animates);
        EXPECT_EQ(On(piece), c.animates);
        if (!c.animates) continue;
        // When the last piece in view leaves, the main skeleton and every piece stop.
        MoveTo(piece, 100);
        MoveTo(part, 100);
        Step();
        EXPECT_FALSE(On(main));
        EXPECT_FALSE(On(piece));
    }
}

TEST_F(SkeletonCullingTest, APieceWithAParentLeavesItsSkeletonToTheParent) {
    engine::GameObject* main = Skeleton("Main", 100, "OutOfCameraSeparatedSkeletonAnimationDisable");
    engine::GameObject* piece = Skeleton("Arm", 100, "OutOfCameraSkeletonAnimationDisable", main);
    engine::GameObject* part = Part(0);
    auto* manager = main->GetComponent<OutOfCameraSeparatedSkeletonAnimationDisable>();
    manager->otherOutOfCameraParts.emplace_back(part->GetComponent<OutOfCameraPart>());
    manager->OnDestroy();
    manager->Awake();
    Step(2);
    ASSERT_TRUE(On(piece));
    // Its own notice of being out of view changes nothing while the part is seen.
    piece->GetComponent<OutOfCameraSkeletonAnimationDisable>()->OnBecameInvisible();
    EXPECT_TRUE(On(piece));
    EXPECT_TRUE(On(main));
    // A destroyed manager has left its pieces' events: their notices reach nobody.
    engine::DestroyNow(main->GetComponent<OutOfCameraSeparatedSkeletonAnimationDisable>());
    MoveTo(part, 100);
    Step();
    EXPECT_EQ(part->GetComponent<OutOfCameraPart>()->onBecameInvisible.size(), 0u);
}

}  // namespace
}  // namespace tavlin
