/*
 * Checks a shadow sprite that is cast from a body down onto the ground. Scene tests load a JSON
 * scene, step two frames and read the sprite's position, scale, alpha and sorting, while the
 * choice of ground and the fade are also tested directly through static functions. Further tests
 * cover hiding, saving, freezing and the loss of the body. The scene's layer names come from the
 * build settings, so those are loaded before the fixture's root is set up.
 */
#include <gtest/gtest.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/register_engine.h"
#include "engine/scene/build_settings.h"
#include "game/camera/scenery/shadow_cast.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

// A body on the children's row standing `height` above a floor whose top is at y 0, and a
// ground plank on another row between them that the ray must not see.
std::string ShadowScene(float height, float maxDistance) {
    // The numbers are pasted into the JSON as text. The floor is 1 high and centred at -0.5, which
    // puts its top at 0; for a height of 3 the plank lies at 1.6, between floor and body.
    const std::string h = std::to_string(height);
    return R"({"name": "t", "objects": [
      {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Col_3",
       "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
      {"id": "other", "name": "OtherRow", "tag": "Ground", "layer": "Col_5",
       "transform": {"position": [0, )" + std::to_string(height / 2 + 0.1f) + R"(, 0]},
       "components": [{"type": "BoxCollider2D", "fields": {"size": [4, 0.1]}}]},
      {"id": "body", "name": "Body", "layer": "Col_3", "transform": {"position": [0, )" + h + R"(, 0]},
       "components": [{"type": "SkeletonAnimation", "id": "skel"},
                      {"type": "MeshRenderer", "fields": {"sortingLayerName": "Col_3", "sortingOrder": 8}}]},
      {"id": "shadow", "name": "Shadow", "parent": "body", "transform": {"position": [0, 0, 0]},
       "components": [{"type": "SpriteRenderer", "id": "sprite"},
                      {"type": "ShadowCast", "id": "cast", "fields": {"spriteR": {"$ref": "sprite"},
                        "origin": {"$ref": "body"}, "ownerAnimation": {"$ref": "skel"},
                        "maxDistance": )" + std::to_string(maxDistance) + R"(, "standardDistance": 1, "sizeAtMax": 3}}]}]})";
}

class ShadowTest : public test::RootTest {
protected:
    // The rows are the build's layers.
    void SetUp() override {
        // A failed assertion here leaves SetUp, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(engine::BuildSettings::Load(std::string(TAVLIN_SOURCE_DIR) + "/data"));
        RootTest::SetUp();
        engine::RegisterEngineComponents();
    }
    // Undoes SetUp in reverse order. The build settings are static, so without the reset they
    // would carry over into later tests in the same process.
    void TearDown() override {
        RootTest::TearDown();
        engine::BuildSettings::Reset();
    }
    // Returns null when the scene gives no root objects, so callers assert on the result before
    // using it. The two steps let the shadow be placed before anything is read.
    ShadowCast* Load(float height, float maxDistance = 5) {
        MakeReadyRoot();
        auto roots = LoadSceneText(ShadowScene(height, maxDistance));
        if (roots.empty()) return nullptr;
        Step(2);
        return engine::FindObjectOfType<ShadowCast>();
    }
};

// Scale grows past the standard height; alpha falls with the height.
struct HeightCase {
    // Becomes part of the gtest name, so it may hold only letters, digits and underscores.
    const char* name;
    float height, maxDistance;
    float scale, alpha;
};

// The fixture already derives from a gtest class, so only the parameter interface is mixed in, not
// TestWithParam.
class Heights : public ShadowTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(Heights, ScaleAndAlphaFollowTheHeight) {
    const HeightCase& c = GetParam();
    ShadowCast* cast = Load(c.height, c.maxDistance);
    ASSERT_TRUE(cast && cast->spriteR);
    engine::Transform* t = cast->spriteR->transform();
    EXPECT_EQ(t->parent(), nullptr);  // detached from the body
    EXPECT_NEAR(t->localScale().x, c.scale, 1e-4);
    EXPECT_NEAR(cast->spriteR->color().a, c.alpha, 1e-4);
    EXPECT_NEAR(t->position().y, 0.25f, 1e-4);  // on the floor, not the ceiling or the other row
    // One below the body's order of 8 on the same sorting layer, so the shadow is drawn behind the
    // body.
    EXPECT_EQ(cast->spriteR->sortingOrder(), 7);
    EXPECT_EQ(cast->spriteR->sortingLayerName(), "Col_3");
}

// At height 3 of 5 the alpha is 1 - 3/5 = 0.4. The scale runs from 1 at distance 1 to 3 at
// distance 5, so 3 is halfway and gives 2. At 0.5, below the standard distance, the scale stays 1
// and the alpha is 1 - 0.5/5 = 0.9.
INSTANTIATE_TEST_SUITE_P(Shadows, Heights,
                         ::testing::Values(HeightCase{"Standing", 0.5f, 5, 1, 0.9f},
                                           HeightCase{"MidHeight", 3, 5, 2, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowTest, GroundIsTheNearestGroundHitFacingUp) {
    MakeReadyRoot();
    auto collider = [](const char* tag) {
        engine::GameObject* o = engine::GameObject::Create(tag);
        o->SetTag(tag);
        return static_cast<engine::Collider2D*>(o->AddComponent<engine::BoxCollider2D>());
    };
    engine::Collider2D* ground = collider("Ground");
    engine::Collider2D* lower = collider("Ground");
    engine::Collider2D* block = collider("Block");
    engine::RaycastHit2D hits[4];
    hits[0].collider = ground;  // a ceiling: its normal faces down
    hits[0].normal = {0, -1};
    hits[1].collider = block;
    hits[1].normal = {0, 1};
    hits[2].collider = lower;
    hits[2].normal = {0, 1};
    // An equal hit further back: comparing addresses shows that the first of the two is the one
    // returned.
    hits[3] = hits[2];
    EXPECT_EQ(ShadowCast::PickGround(hits, 4), &hits[2]);
    // With a count of 2 only the ceiling and the block are looked at. Neither is ground facing up,
    // and the valid hits beyond the count must stay unread.
    EXPECT_EQ(ShadowCast::PickGround(hits, 2), nullptr);
}

struct AlphaCase {
    const char* name;
    float d, maxDistance, maxAlpha;
    bool show;
    float alpha;
};

// AlphaAt is static and needs no scene, so the root fixture is left out.
class Alphas : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(Alphas, FadeWithHeight) {
    const AlphaCase& c = GetParam();
    EXPECT_FLOAT_EQ(ShadowCast::AlphaAt(c.d, c.maxDistance, c.maxAlpha, c.show), c.alpha);
}

// In the capped case 1 - 1/5 = 0.8 is cut down to the maximum of 0.5. The two cases with no
// positive ray length must give 0 without dividing.
INSTANTIATE_TEST_SUITE_P(Shadows, Alphas,
                         ::testing::Values(AlphaCase{"Ground", 0, 5, 1, true, 1}, AlphaCase{"Capped", 1, 5, 0.5f, true, 0.5f},
                                           AlphaCase{"AtMax", 5, 5, 1, true, 0}, AlphaCase{"Hidden", 1, 5, 1, false, 0},
                                           // No ray length: 0 rather than 0 / 0.
                                           AlphaCase{"NoRay", 0, 0, 1, true, 0}, AlphaCase{"NegativeRay", 0, -2, 1, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowTest, HiddenShadowStaysEnabledButClearAndTheRecordRoundTrips) {
    ShadowCast* cast = Load(0.5f);
    ASSERT_TRUE(cast && cast->spriteR);
    EXPECT_EQ(cast->ProcessSave(), R"({"showShadow":true})");
    cast->RestoreFromSave(R"({"showShadow":false})");
    Step();
    // Hiding works through the alpha alone. The renderer's enabled flag is kept for the case where
    // the body is gone.
    EXPECT_TRUE(cast->spriteR->enabled());
    EXPECT_EQ(cast->spriteR->color().a, 0);
    EXPECT_EQ(cast->ProcessSave(), R"({"showShadow":false})");
    cast->RestoreFromSave("");
    EXPECT_FALSE(cast->showShadow);
}

TEST_F(ShadowTest, ABodyThatIsGoneTakesItsShadow) {
    ShadowCast* cast = Load(0.5f);
    ASSERT_TRUE(cast && cast->spriteR);
    ASSERT_TRUE(cast->spriteR->enabled());
    // The shadow was detached from the body when it was loaded, so it outlives this call and can
    // still be read; the next step is where it notices the loss.
    engine::DestroyNow(engine::GameObject::Find("Body"));
    Step();
    EXPECT_FALSE(cast->spriteR->enabled());
}

TEST_F(ShadowTest, FrozenShadowKeepsItsOffset) {
    ShadowCast* cast = Load(0.5f);
    ASSERT_TRUE(cast && cast->spriteR);
    cast->FreezeShadow(true);
    // Frozen at 0.25 under a body at 0.5, the shadow keeps an offset of -0.25 and moves to 2.75
    // with the body, instead of staying at 0.25 on the floor.
    engine::GameObject::Find("Body")->transform()->SetPosition({2, 3, 0});
    Step();
    EXPECT_NEAR(cast->spriteR->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(cast->spriteR->transform()->position().y, 3 + 0.25f - 0.5f, 1e-4);
}

TEST_F(ShadowTest, MissingSpriteIsReportedAndTurnsTheShadowOff) {
    MakeReadyRoot();
    engine::GameObject* o = engine::GameObject::Create("Lonely");
    auto* cast = o->AddComponent<ShadowCast>();
    // No frame is stepped, so the component has to find the sprite missing and switch itself off
    // while it is being added.
    EXPECT_FALSE(cast->enabled());
}

}  // namespace
}  // namespace tavlin
