// Became-visible and became-invisible calls after the late calls.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/register_render.h"
#include "engine/scene/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

// Checks when renderers become visible or invisible, and that behaviours on the same object are
// told once per change. VisibilityLog records the calls in order; the fixture puts it next to a
// sprite that a camera at z -10 can see. Visibility is worked out during Step(), so tests change
// something, step, and then read isVisible() or the log. The parameterised test runs one script
// over several ways of leaving the view.
class VisibilityLog : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnBecameVisible() override { calls.push_back("visible"); }
    void OnBecameInvisible() override { calls.push_back("invisible"); }
};

class VisibilityTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
        camera_->transform()->SetPosition({0, 0, -10});
        GameObject* go = GameObject::Create("Lamp");
        renderer_ = go->AddComponent<SpriteRenderer>();
        renderer_->SetSprite(Sprite::Create("lamp", Rect(0, 0, 100, 100)));
        log_ = go->AddComponent<VisibilityLog>();
    }
    Camera* camera_ = nullptr;
    SpriteRenderer* renderer_ = nullptr;
    VisibilityLog* log_ = nullptr;
};

TEST_F(VisibilityTest, CallsOnChangeOnly) {
    // In view already, but no pass has run yet, so it does not count as visible.
    EXPECT_FALSE(renderer_->isVisible());
    Step();
    EXPECT_TRUE(renderer_->isVisible());
    // Three more frames in view must add no further call.
    Step(3);
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"visible"}));
    renderer_->transform()->SetPosition({100, 0, 0});
    Step();
    EXPECT_FALSE(renderer_->isVisible());
    renderer_->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, NoEnabledCameraOrDisabledRendererMeansInvisible) {
    Step();
    camera_->SetEnabled(false);
    Step();
    EXPECT_FALSE(renderer_->isVisible());
    camera_->SetEnabled(true);
    Step();
    renderer_->SetEnabled(false);
    Step();
    // One call per switch: first step, camera off, camera on, renderer off.
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, CullingMaskHidesTheLayer) {
    renderer_->gameObject()->SetLayer(8);
    camera_->cullingMask = ~(1 << 8);
    Step();
    EXPECT_FALSE(renderer_->isVisible());
    // One camera that draws the layer is enough: this one keeps its default mask, which still
    // includes layer 8.
    Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
    other->transform()->SetPosition({0, 0, -10});
    Step();
    EXPECT_TRUE(renderer_->isVisible());
}

// A visibility call that destroys its object: the pass goes on with the others.
class DestroyOnVisible : public Behaviour {
public:
    void OnBecameVisible() override { DestroyNow(gameObject()); }
};

TEST_F(VisibilityTest, CallThatDestroysItsObjectIsSafe) {
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<DestroyOnVisible>();
    doomed->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create("d", Rect(0, 0, 100, 100)));
    // The object goes away during the first pass. The second step has to run without it, and the
    // lamp must have had its single call all the same.
    Step(2);
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"visible"}));
}


// Between passes only renderers that changed or sit below a moved transform are looked at
// again: each way a renderer leaves the view without moving its own transform.
struct HidingChange {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and get the lamp and
    // its parent as arguments.
    void (*change)(SpriteRenderer* lamp, GameObject* parent);
};

class VisibilityChanges : public VisibilityTest, public ::testing::WithParamInterface<HidingChange> {};

TEST_P(VisibilityChanges, TheNextPassSeesIt) {
    GameObject* parent = GameObject::Create("Stand");
    renderer_->transform()->SetParent(parent->transform());
    Step(2);
    // Stops the test here if the lamp was never visible, since the check after the change would
    // then prove nothing.
    ASSERT_TRUE(renderer_->isVisible());
    GetParam().change(renderer_, parent);
    Step();
    EXPECT_FALSE(renderer_->isVisible());
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"visible", "invisible"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, VisibilityChanges,
    ::testing::Values(
        HidingChange{"ParentMoved", [](SpriteRenderer*, GameObject* p) { p->transform()->SetPosition({100, 0, 0}); }},
        HidingChange{"SpriteTakenAway", [](SpriteRenderer* r, GameObject*) { r->SetSprite(nullptr); }},
        HidingChange{"ParentDeactivated", [](SpriteRenderer*, GameObject* p) { p->SetActive(false); }},
        HidingChange{"FieldsCopiedFromAnEmptyOne",
                     [](SpriteRenderer* r, GameObject*) {
                         // Called first because the copy goes through ComponentRegistry. The empty
                         // renderer has no sprite, so copying its fields takes the lamp's sprite
                         // away without a call to SetSprite.
                         RegisterRenderComponents();
                         auto* empty = GameObject::Create("Empty")->AddComponent<SpriteRenderer>();
                         ASSERT_TRUE(ComponentRegistry::CopyFields(*empty, *r));
                     }},
        HidingChange{"CameraTurnedAway",
                     [](SpriteRenderer*, GameObject*) {
                         // The lamp and its parent stay as they are; only the camera moves, 100
                         // units up, so a pass must also look again when a camera has changed.
                         FindObjectOfType<Camera>()->transform()->SetPosition({0, 100, -10});
                     }}),
    [](const ::testing::TestParamInfo<HidingChange>& info) { return std::string(info.param.name); });

TEST_F(VisibilityTest, MeshAndLineBoundsChangingInPlaceAreSeen) {
    auto* mesh = GameObject::Create("Mesh")->AddComponent<MeshRenderer>();
    mesh->SetLocalBounds(Bounds({0, 0, 0}, {1, 1, 0}));
    GameObject* lineObject = GameObject::Create("Line");
    lineObject->transform()->SetPosition({100, 0, 0});
    auto* line = lineObject->AddComponent<LineRenderer>();
    // The points are still in world space, so the line is seen near the origin although its object
    // stands at x = 100.
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    Step(2);
    ASSERT_TRUE(mesh->isVisible());
    ASSERT_TRUE(line->isVisible());
    // No transform moves from here on: one renderer changes through a setter, the other by
    // assigning a field, and the next pass must notice both.
    mesh->SetLocalBounds(Bounds({100, 0, 0}, {1, 1, 0}));
    // The points x = 0 to 1 now count from the object and land at 100 to 101.
    line->useWorldSpace = false;  // now drawn around its object, far off
    Step();
    EXPECT_FALSE(mesh->isVisible());
    EXPECT_FALSE(line->isVisible());
}

}  // namespace
}  // namespace engine::test
