// Became-visible and became-invisible calls after the late calls.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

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
    EXPECT_FALSE(renderer_->isVisible());
    Step();
    EXPECT_TRUE(renderer_->isVisible());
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
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, CullingMaskHidesTheLayer) {
    renderer_->gameObject()->SetLayer(8);
    camera_->cullingMask = ~(1 << 8);
    Step();
    EXPECT_FALSE(renderer_->isVisible());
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
    Step(2);
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"visible"}));
}

}  // namespace
}  // namespace engine::test
