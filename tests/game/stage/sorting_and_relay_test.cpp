/*
 * Checks how sprite sorting orders are spread and shifted, how depth edits travel down a
 * hierarchy, and how a component passes mouse and destroy events on to its subscribers. The
 * sorting tests build small sets of sprites, some switched off, run one operation and compare each
 * order or z value. The relay test records the calls in a list, so that their order is checked
 * along with their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/core/sorting_push.h"
#include "game/input/on_behaviour_handler.h"
#include "tests/engine_fixture.h"

namespace tavlin {
namespace {

using engine::GameObject;

class SortingPushTest : public engine::test::EngineTest {
protected:
    // The parent is set without keeping the world position, so the sprite's local values stand as
    // they are.
    engine::SpriteRenderer* Sprite(const char* name, int order, engine::Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        if (parent) o->transform()->SetParent(parent, false);
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->SetSortingOrder(order);
        return s;
    }
};

TEST_F(SortingPushTest, BiasSpreadsSharedOrdersAndSkipsInactiveSprites) {
    auto* a = Sprite("A", 5);
    auto* b = Sprite("B", 5);
    auto* c = Sprite("C", 6);
    auto* d = Sprite("D", 5);
    auto* hidden = Sprite("Hidden", 5);
    hidden->gameObject()->SetActive(false);
    auto* lone = Sprite("Lone", 40);
    engine::LogCapture log;
    GameObject::Create("Push")->AddComponent<SortingPush>()->BiasOnSorting();
    // The three active sprites that share order 5 become 5, 6 and 7 in creation order. C was alone
    // on 6 and stays there, even though B now has 6 too.
    EXPECT_EQ(a->sortingOrder(), 5);
    EXPECT_EQ(b->sortingOrder(), 6);
    EXPECT_EQ(d->sortingOrder(), 7);
    EXPECT_EQ(c->sortingOrder(), 6);
    EXPECT_EQ(lone->sortingOrder(), 40);
    EXPECT_EQ(hidden->sortingOrder(), 5);
    // Six sprites exist, but the inactive one is not counted.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "All Count 5"));
}

TEST_F(SortingPushTest, PushAddsTheFieldToActiveSpritesAndDepthEditsReachTheirLevels) {
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({0, 0, 2});
    auto* push = root->AddComponent<SortingPush>();
    push->sortDelta = 10;
    auto* own = root->AddComponent<engine::SpriteRenderer>();
    auto* child = Sprite("Child", 1, root->transform());
    auto* off = Sprite("Off", 1, root->transform());
    off->gameObject()->SetActive(false);
    auto* grandchild = Sprite("Grandchild", 3, child->transform());
    // The argument has no effect on the result: the field's 10 is added, so 0, 1 and 3 become 10,
    // 11 and 13.
    push->PushSprites(99);
    EXPECT_EQ(own->sortingOrder(), 10);
    EXPECT_EQ(child->sortingOrder(), 11);
    EXPECT_EQ(grandchild->sortingOrder(), 13);
    EXPECT_EQ(off->sortingOrder(), 1);

    child->transform()->SetPosition({0, 0, 0});
    grandchild->transform()->SetPosition({0, 0, 5});
    // Only direct children take the root's z. The child moves from 0 to 2 and carries the
    // grandchild from 5 to 7 in world space.
    push->SetChildrenToMyZ();
    EXPECT_FLOAT_EQ(child->transform()->position().z, 2);
    EXPECT_FLOAT_EQ(grandchild->transform()->localPosition().z, 5);  // not touched; it rides on its parent
    // Unlike the call above this reaches every level, and unlike PushSprites it includes the
    // inactive sprite.
    push->SetToWorldZ(-1);
    EXPECT_FLOAT_EQ(root->transform()->position().z, -1);
    EXPECT_FLOAT_EQ(grandchild->transform()->position().z, -1);
    EXPECT_FLOAT_EQ(off->transform()->position().z, -1);
}

TEST_F(SortingPushTest, RelayCallsSubscribersInOrderAndNothingWithoutThem) {
    GameObject* o = GameObject::Create("CloseTrigger");
    auto* relay = o->AddComponent<OnBehaviourHandler>();
    static_cast<engine::Component*>(relay)->OnMouseUpAsButton();  // no subscriber: nothing
    std::vector<std::string> calls;
    relay->MouseUpTriggered += [&](GameObject* g) { calls.push_back("wire:" + g->name()); };
    relay->MouseUpTriggered += [&](GameObject* g) { calls.push_back("panel:" + g->name()); };
    relay->Destroying += [&](GameObject* g) { calls.push_back("gone:" + g->name()); };
    static_cast<engine::Component*>(relay)->OnMouseUpAsButton();
    // Destroyed inside the test, while the list that the subscribers hold by reference still
    // exists. The object's name can still be read during the event.
    engine::DestroyNow(o);
    EXPECT_EQ(calls, (std::vector<std::string>{"wire:CloseTrigger", "panel:CloseTrigger", "gone:CloseTrigger"}));
}

}  // namespace
}  // namespace tavlin
