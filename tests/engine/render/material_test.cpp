// Shaders by name, property ids, materials, renderer copies and property blocks.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

using MaterialTest = EngineTest;

// Covers how shader values are named, stored and shared. Property names become integer ids,
// materials and property blocks keep values under them, and a renderer holds a shared material,
// its own copy or a block. The later tests cover the JSON form of a material field and the pixels,
// version and creation state of textures. Each test makes its own objects, but shaders outlive a
// test, since a lookup by name hands back the one made before.
TEST_F(MaterialTest, PropertyIdsAreStablePerName) {
    int fill = Shader::PropertyToID("_FillAlpha");
    EXPECT_GT(fill, 0);
    EXPECT_EQ(Shader::PropertyToID("_FillAlpha"), fill);
    EXPECT_NE(Shader::PropertyToID("_BurnAlpha"), fill);
    EXPECT_EQ(Shader::PropertyName(fill), "_FillAlpha");
    EXPECT_EQ(Shader::PropertyToID(""), 0);
}

TEST_F(MaterialTest, ShadersAreFoundAgainByName) {
    LogCapture log;
    Shader* fade = Shader::Find("Hidden/Pelvorn/TransitionsFX/Fade");
    EXPECT_TRUE(fade->isSupported());
    EXPECT_EQ(Shader::Find("Hidden/Pelvorn/TransitionsFX/Fade"), fade);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(MaterialTest, UnknownShaderWarnsAndStillStoresValues) {
    // Shaders live for the run and warn once: a fresh name for every repeat of the test.
    static int repeat = 0;
    std::string name = "Custom/NoSuchShader" + std::to_string(repeat++);
    LogCapture log;
    Material m(name);
    EXPECT_FALSE(m.shader()->isSupported());
    EXPECT_TRUE(log.Contains(LogType::Warning, name));
    // Finds the shader made for the first material, so the warning count stays at one.
    Material again(name);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    m.SetFloat("_Step", 0.25f);
    m.SetInt("_Direction", 3);
    m.SetColor("_BackColor", Color{0.1f, 0.2f, 0.3f, 0.4f});
    m.SetVector("_Position", Vector4{1, 2, 3, 4});
    auto tex = Texture2D::Create(2, 2);
    m.SetTexture("_MainTex", tex);
    EXPECT_FLOAT_EQ(m.GetFloat("_Step"), 0.25f);
    EXPECT_EQ(m.GetInt("_Direction"), 3);
    EXPECT_FLOAT_EQ(m.GetFloat("_Direction"), 3.f);  // ints are numbers to a shader
    EXPECT_EQ(m.GetColor("_BackColor"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(m.GetVector("_Position"), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    // Reading a value that was never set gives 0 instead of failing; color() differs and falls
    // back to white.
    EXPECT_FLOAT_EQ(m.GetFloat("_Never"), 0.f);
    EXPECT_EQ(m.color(), Color::white());  // "_Color" unset
}

TEST_F(MaterialTest, RendererMaterialIsItsOwnCopy) {
    auto shared = Material::Create("Sprites/Default");
    shared->SetFloat("_Cutoff", 0.5f);
    auto* a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Calling material() gives a its own copy and puts it in place of the shared one. That is why
    // a->sharedMaterial() no longer equals shared afterwards, while b still points to the original
    // with 0.5.
    a->material()->SetFloat("_Cutoff", 0.9f);
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_Cutoff"), 0.9f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_NE(a->sharedMaterial(), shared);
}

TEST_F(MaterialTest, PropertyBlocksAreCopiedInAndOut) {
    auto* r = GameObject::Create("R")->AddComponent<SpriteRenderer>();
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    // One value is set by id and the other by name, and both are read back by name: the two routes
    // must meet at the same entry.
    block.SetFloat(Shader::PropertyToID("_BurnDegree"), 0.3f);
    block.SetColor("_FillColor", Color::red());
    r->SetPropertyBlock(block);
    block.SetFloat("_BurnDegree", 1);  // the renderer kept its own copy
    MaterialPropertyBlock out;
    r->GetPropertyBlock(out);
    EXPECT_FLOAT_EQ(out.GetFloat("_BurnDegree"), 0.3f);
    EXPECT_EQ(out.GetColor("_FillColor"), Color::red());
    out.Clear();
    // Setting an empty block leaves the renderer with no block at all, so this is also the way to
    // remove one.
    r->SetPropertyBlock(out);
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(MaterialTest, MaterialFieldRejectsBadValuesAndKeepsTheOld) {
    auto keep = Material::Create("Sprites/Default");
    std::shared_ptr<Material> m = keep;
    // One bad value, a string where a float belongs, fails the whole read. The pointer must still
    // be the old one, so a caller never ends up with a half-read material.
    EXPECT_FALSE(ReadFieldValue(nlohmann::ordered_json::parse(R"({"shader": "Sprites/Default", "floats": {"_Cutoff": "x"}})"), m));
    EXPECT_EQ(m, keep);
    // The colour has no "a" entry; it still has to equal opaque red, so a missing alpha reads as
    // 1.
    ASSERT_TRUE(ReadFieldValue(nlohmann::ordered_json::parse(
                                   R"({"shader": "Hidden/EndingEffect", "floats": {"_Scale": 3.8}, "colors": {"_Color": {"r": 1, "g": 0, "b": 0}}})"),
                               m));
    EXPECT_FLOAT_EQ(m->GetFloat("_Scale"), 3.8f);
    EXPECT_EQ(m->color(), Color::red());
    std::shared_ptr<Material> back;
    // back starts out null, so the read has to make the material itself. The shaders can be
    // compared by pointer because equal names give the same Shader.
    ASSERT_TRUE(ReadFieldValue(WriteFieldValue(m), back));
    EXPECT_FLOAT_EQ(back->GetFloat("_Scale"), 3.8f);
    EXPECT_EQ(back->shader(), m->shader());
}

TEST_F(MaterialTest, TexturesKeepPixelsAndRefuseBadInput) {
    auto t = Texture2D::Create(2, 2);
    t->SetPixel(1, 0, Color::red());
    EXPECT_EQ(t->GetPixel(1, 0), Color::red());
    t->wrapMode = TextureWrapMode::Repeat;
    // Repeat wraps each coordinate by the size: on this 2x2 texture (3, 2) becomes (3 % 2, 2 % 2)
    // = (1, 0), the red pixel.
    EXPECT_EQ(t->GetPixel(3, 2), Color::red());
    LogCapture log;
    // Three colours cannot fill four pixels; the call is refused as a whole and the old pixels
    // stay.
    EXPECT_FALSE(t->SetPixels(std::vector<Color>(3, Color::white())));
    EXPECT_EQ(t->GetPixel(1, 0), Color::red());
    uint32_t v = t->version();
    t->Apply();
    EXPECT_EQ(t->version(), v + 1);

    auto rt = RenderTexture::Make(64, 32);
    // Make gives an object with a size only; it does not count as created until Create is called.
    EXPECT_FALSE(rt->IsCreated());
    rt->Create();
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_TRUE(rt->Resize(128, 64));
    EXPECT_FALSE(rt->IsCreated());  // made again at the new size on next use
    // A side of 0 is refused and the size from the last good call, 128 wide, is kept.
    EXPECT_FALSE(rt->Resize(0, 10));
    EXPECT_EQ(rt->width(), 128);
    rt->Release();
    EXPECT_FALSE(rt->IsCreated());
}

}  // namespace
}  // namespace engine::test
