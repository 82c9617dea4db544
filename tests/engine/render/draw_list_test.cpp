// The order renderers are drawn in, and which ones a camera draws.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/build_settings.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

// Checks which renderers BuildDrawList returns and in what order, by comparing object names. SetUp
// loads three sorting layers and places a camera at z -10; the ordering and culling tests then
// create sprites through Sprite() and read the result through Names(), which refills the shared
// items_ vector. Creation order is the last tie-break, so the sequence of Sprite() calls is part
// of what is expected. The build settings are static state and are reset in TearDown.
class DrawListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A sorting layer's id is its position in the array: Default 0, Col_0 1, Col_1 2. The
        // "layers" table is separate and numbers game object layers, so Col_1 is 9 there.
        ASSERT_TRUE(BuildSettings::LoadFromJson(
            nlohmann::ordered_json::parse(R"({"scenes": [], "layers": {"Default": 0, "Col_1": 9},
                "sortingLayers": ["Default", "Col_0", "Col_1"]})"),
            "test"));
        camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
        camera_->transform()->SetPosition({0, 0, -10});
    }
    void TearDown() override {
        BuildSettings::Reset();
        EngineTest::TearDown();
    }
    SpriteRenderer* Sprite(const char* name, const char* layer, int order, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        // The engine:: prefix is needed because the member function Sprite hides the class of that
        // name in here.
        r->SetSprite(engine::Sprite::Create(name, Rect(0, 0, 100, 100)));
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }
    std::vector<std::string> Names(const Camera* cam) {
        BuildDrawList(cam, items_);
        std::vector<std::string> out;
        for (auto& i : items_) out.push_back(i.renderer->gameObject()->name());
        return out;
    }
    Camera* camera_ = nullptr;
    std::vector<DrawItem> items_;
};

TEST_F(DrawListTest, SortedByLayerThenOrderThenCreation) {
    // The layer outweighs the order: col1_low has an order of -5 yet comes last. Within Default
    // the orders -1, 0 and 10 decide, and col0_a and col0_b tie on both, so the one created first
    // wins.
    Sprite("col1_low", "Col_1", -5);
    Sprite("default_high", "Default", 10);
    Sprite("col0_a", "Col_0", 0);
    Sprite("default_low", "Default", -1);
    Sprite("col0_b", "Col_0", 0);
    Sprite("unknown_layer", "NoSuchLayer", 0);  // counts as the first layer
    EXPECT_EQ(Names(camera_), (std::vector<std::string>{"default_low", "unknown_layer", "default_high", "col0_a",
                                                        "col0_b", "col1_low"}));
}

TEST_F(DrawListTest, SortingLayerByIdAndName) {
    SpriteRenderer* r = Sprite("r", "Default", 0);
    r->SetSortingLayerID(2);
    EXPECT_EQ(r->sortingLayerName(), "Col_1");
    EXPECT_EQ(r->sortingLayerID(), 2);
    r->SetSortingLayerID(99);
    EXPECT_EQ(r->sortingLayerName(), "Default");
}

TEST_F(DrawListTest, LeavesOutWhatTheCameraDoesNotDraw) {
    Sprite("seen", "Default", 0);
    Sprite("far_right", "Default", 0, {50, 0, 0});
    Sprite("disabled", "Default", 0)->SetEnabled(false);
    Sprite("inactive", "Default", 0)->gameObject()->SetActive(false);
    Sprite("no_sprite", "Default", 0)->SetSprite(nullptr);
    SpriteRenderer* culled = Sprite("culled_layer", "Default", 0);
    culled->gameObject()->SetLayer(9);
    // Clears bit 9 alone, so objects on the other layers still pass the mask.
    camera_->cullingMask = ~(1 << 9);
    EXPECT_EQ(Names(camera_), (std::vector<std::string>{"seen"}));
    // Without a camera the view and mask checks fall away, but disabled, inactive and spriteless
    // renderers stay out.
    EXPECT_EQ(Names(nullptr), (std::vector<std::string>{"seen", "far_right", "culled_layer"}));
}

TEST_F(DrawListTest, SpriteBoundsFollowPivotFlipAndScale) {
    SpriteRenderer* r = Sprite("r", "Default", 0, {2, 1, 0});
    // Pivot {0, 0} puts the lower left corner on the object: 200x100 pixels at 100 per unit give
    // 2x1 units, the scale makes that 4x1, so from (2, 1) the box reaches (6, 2).
    r->SetSprite(engine::Sprite::Create("s", Rect(0, 0, 200, 100), {0, 0}, 100));
    r->transform()->SetLocalScale({2, 1, 1});
    Bounds b = r->bounds();
    EXPECT_NEAR(b.min().x, 2, 1e-5f);
    EXPECT_NEAR(b.max().x, 6, 1e-5f);
    EXPECT_NEAR(b.min().y, 1, 1e-5f);
    EXPECT_NEAR(b.max().y, 2, 1e-5f);
    // The flip mirrors around the pivot, not the centre: the 4 units right of x = 2 now run left
    // to -2.
    r->SetFlipX(true);
    b = r->bounds();
    EXPECT_NEAR(b.min().x, -2, 1e-5f);
    EXPECT_NEAR(b.max().x, 2, 1e-5f);
}

}  // namespace
}  // namespace engine::test
