/*
 * Checks three scenery components and one static helper on small hand-built scenes: a cut texture
 * stamped from silhouettes, a screen distortion and a row of sprites spawned from a template. The
 * scene tests set a component's public fields after adding it. The first and third then step a
 * frame so the component can act on those fields, while the row test calls its spawn method
 * directly. Results are read back from the component's material, from pixels or from child
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/object/transform.h"
#include "engine/register_engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/camera/scenery/cutting_sprites.h"
#include "game/camera/scenery/disturb_layer_script.h"
#include "game/camera/scenery/spawn_randomized.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class ShaderToolsTest : public test::RootTest {
protected:
    // Copies of the row's template carry their sprite renderer only when the engine's
    // components are registered.
    void SetUp() override {
        RootTest::SetUp();
        engine::RegisterEngineComponents();
    }
};

// A 4 x 3 cut texture and a black 2 x 2 silhouette: the stamped pixels, row by row from the
// bottom ('#' cut, '.' kept).
TEST_F(ShaderToolsTest, ASilhouetteIsStampedOnlyWhereItFits) {
    // x and y place the silhouette's lower left pixel on the cut texture, in whole pixels, and
    // rows[0] is the bottom row.
    struct Case {
        const char* what;
        float x, y;
        const char* rows[3];
    };
    // At x 3 the 2-pixel-wide shape covers columns 3 and 4, and only column 3 exists. At (-1, -1)
    // only its upper right pixel lands, on (0, 0).
    for (Case c : {Case{"inside", 1, 0, {".##.", ".##.", "...."}}, Case{"past the right edge", 3, 0, {"...#", "...#", "...."}},
                   Case{"past the top", 0, 2, {"....", "....", "##.."}}, Case{"left of and below it", -1, -1, {"#...", "....", "...."}},
                   Case{"wholly outside", 9, 9, {"....", "....", "...."}}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* o = engine::GameObject::Create("Cut");
        o->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create("wall", {0, 0, 4, 3}));
        auto* cut = o->AddComponent<CuttingSprites>();
        auto shape = engine::Texture2D::Create(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) shape->SetPixel(x, y, {0, 0, 0, 1});
        cut->silhouettes.push_back({shape, {c.x, c.y}});
        MakeReadyRoot();
        Step();
        ASSERT_TRUE(cut->Inited());
        // The cast gives null if the slot is empty or holds another kind of texture, so the check
        // below must come before the pixels are read.
        auto t = std::dynamic_pointer_cast<engine::Texture2D>(cut->copyMaterial->GetTexture(engine::Shader::PropertyToID("_CutTex")));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->name(), "Changed");
        for (int y = 0; y < 3; ++y) {
            std::string row;
            for (int x = 0; x < 4; ++x) row += t->GetPixel(x, y).r == 0 ? '#' : '.';
            EXPECT_EQ(row, c.rows[y]) << "row " << y;
        }
        // Each sprite cuts through a material of its own.
        EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sharedMaterial(), cut->copyMaterial);
        // The cases share one test body, for which gtest runs SetUp only once, so the next case
        // has to set the fixture up again itself.
        SetUp();
    }
}

TEST_F(ShaderToolsTest, TheClampKeepsTheLowerLeftPart) {
    // Red numbers the pixels of a 3 x 2 picture from 1 to 6. Cut down to 2 x 1, it keeps indices 0
    // and 1, hence reds 1 and 2.
    const std::vector<engine::Color> px = {{1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}, {5, 0, 0, 1}, {6, 0, 0, 1}};
    const std::vector<engine::Color> two = CuttingSprites::ClampTexture(px, 3, 2, 2, 1);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].r, 1);
    EXPECT_EQ(two[1].r, 2);
}

TEST_F(ShaderToolsTest, TheDistortionPassesThePictureAtScaleZero) {
    engine::GameObject* o = engine::GameObject::Create("Cam");
    auto* camera = o->AddComponent<engine::Camera>();
    auto* disturb = o->AddComponent<DisturbLayerScript>();
    engine::GameObject* followed = engine::GameObject::Create("Followed");
    disturb->followedObject = followed->transform();
    MakeReadyRoot();
    Step();
    ASSERT_TRUE(disturb->applies());
    EXPECT_FLOAT_EQ(disturb->material->GetFloat("_Aspect"), camera->aspect());
    const engine::Vector4 p = disturb->material->GetVector("_Position");
    EXPECT_NEAR(p.x, 0, 1e-5);  // the camera looks at the followed object: the screen's centre
    // The new scale takes effect during the next step, so applies() is read only after it.
    disturb->scale = 0;
    Step();
    EXPECT_FALSE(disturb->applies());
}

TEST_F(ShaderToolsTest, ARowInTurnStartsWithTheSecondSpriteAndKeepsItsOwnObject) {
    engine::GameObject* o = engine::GameObject::Create("Builder");
    o->AddComponent<engine::SpriteRenderer>();
    auto* builder = o->AddComponent<Spawn_Randomized>();
    engine::GameObject* templ = engine::GameObject::Create("Template");
    templ->AddComponent<engine::SpriteRenderer>();
    builder->spriteTemplate = templ;
    for (const char* name : {"a", "b", "c"}) builder->toSpawn.push_back(engine::Sprite::Create(name, {0, 0, 100, 100}, {0, 0.5f}));
    // Four places for three sprites make the order wrap: the first row is b, c, a, b, and the next
    // one continues with c, a, b, c.
    builder->amount = 4;
    builder->notRandom = true;
    builder->yOffset = 0.5f;
    // A raw pointer could not show that its object was destroyed; this reference can be tested
    // after both spawns.
    engine::Ref<engine::GameObject> self = o;
    builder->Spawn();
    builder->Spawn();  // again: the first row goes, the builder's own object stays
    ASSERT_TRUE(self);
    // Four rather than eight children: the second call replaced the first row instead of adding to
    // it.
    ASSERT_EQ(o->transform()->childCount(), 4);
    std::string names;
    for (engine::Transform* c : o->transform()->children()) names += c->gameObject()->name();
    // The second row goes on from where the first left off.
    EXPECT_EQ(names, "cabc");
}

}  // namespace
}  // namespace tavlin
