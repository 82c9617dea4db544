// The registry's lists stay in creation order through removals and late creation, and the
// draw order follows sorting changes.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

// Checks that the registry lists renderers in the order they were made and that the draw list
// follows later sorting changes. Listed() reads the registry itself, while Drawn() builds a list
// without a camera, so position and layer play no part. Make() gives each renderer a sprite, as
// one without a sprite would not be drawn.
class RenderRegistryTest : public EngineTest {
protected:
    SpriteRenderer* Make(const char* name, bool active = true) {
        GameObject* go = GameObject::Create(name);
        // Must come before AddComponent: on an inactive object the renderer stays out of the
        // registry until the object is activated.
        if (!active) go->SetActive(false);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(name, Rect(0, 0, 100, 100)));
        return r;
    }
    static std::vector<std::string> Listed() {
        std::vector<std::string> out;
        for (Renderer* r : RenderRegistry::renderers()) out.push_back(r->gameObject()->name());
        return out;
    }
    static std::vector<std::string> Drawn() {
        std::vector<DrawItem> items;
        BuildDrawList(nullptr, items);
        std::vector<std::string> out;
        for (auto& i : items) out.push_back(i.renderer->gameObject()->name());
        return out;
    }
};

TEST_F(RenderRegistryTest, CreationOrderThroughRemovalsAndLateCreation) {
    Make("a");
    SpriteRenderer* late = Make("late", /*active=*/false);  // made second, created when activated
    SpriteRenderer* b = Make("b");
    Make("c");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b", "c"}));
    DestroyNow(b->gameObject());
    // late takes the place it was made in, between a and c, and not the end of the list, even
    // though b next to it has gone.
    late->gameObject()->SetActive(true);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "late", "c"}));
    Make("d");
    // Destroys the component alone; its object stays, and the renderer still has to leave the
    // list.
    DestroyNow(late);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(RenderRegistryTest, DrawOrderFollowsSortingChanges) {
    SpriteRenderer* a = Make("a");
    Make("b");
    SpriteRenderer* c = Make("c");
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "b", "c"}));
    // The list was already built once, so the new order must take effect on the next build. b and
    // c are untouched and keep their creation order.
    a->SetSortingOrder(5);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "c", "a"}));
    c->SetSortingOrder(-1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"c", "b", "a"}));
    DestroyNow(c->gameObject());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace engine::test
