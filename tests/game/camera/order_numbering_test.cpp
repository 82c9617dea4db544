#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/camera/changing_order_layer.h"
#include "game/camera/changing_order_layer_manager.h"
#include "game/camera/scenery/order_setting.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_order_setting.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin {
namespace {

class OrderNumberingTest : public test::RootTest {
protected:
    // A scenery object with a sprite and, on a child object, its order layer.
    template <class Layer = ChangingOrderLayer>
    Layer* Scenery(const char* name, float x, bool leftToRight = true) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition({x, 0, 0});
        sprites[name] = o->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* zone = engine::GameObject::Create(std::string(name) + " zone");
        zone->SetActive(false);
        zone->transform()->SetParent(o->transform(), false);
        auto* layer = zone->AddComponent<Layer>();
        layer->leftToRight = leftToRight;
        zone->SetActive(true);
        return layer;
    }
    // A child whose skeleton mesh has the given order (its controller not yet awake).
    void Child(engine::Ref<CharacterControler>& slot, int meshOrder) {
        engine::GameObject* o = engine::GameObject::Create("Child");
        o->SetActive(false);
        slot = o->AddComponent<CharacterControler>();
        engine::GameObject* skeleton = engine::GameObject::Create("Skeleton");
        skeleton->transform()->SetParent(o->transform(), false);
        skeleton->AddComponent<engine::MeshRenderer>()->SetSortingOrder(meshOrder);
    }
    std::map<std::string, engine::SpriteRenderer*> sprites;
};

// The manager numbers a list when it wakes: base + (2 + 2i) × step, with the base and step
// from the children's meshes when both are there.
struct NumberCase {
    const char* name;
    int boyMesh, girlMesh;  // 0: no children
    int expect[3];          // left to right: the rightmost object first
};

class Numbering : public OrderNumberingTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(Numbering, GivesEveryOtherStepByPlace) {
    const NumberCase& c = GetParam();
    if (c.boyMesh) {
        Child(CharacterControler::boy, c.boyMesh);
        Child(CharacterControler::girl, c.girlMesh);
    }
    ChangingOrderLayer* left = Scenery("Left", -5);
    ChangingOrderLayer* middle = Scenery("Middle", 0);
    ChangingOrderLayer* right = Scenery("Right", 5);
    MakeReadyRoot();
    EXPECT_EQ(right->order(), c.expect[0]);
    EXPECT_EQ(middle->order(), c.expect[1]);
    EXPECT_EQ(left->order(), c.expect[2]);
    // The sprites under the parent take the order with it.
    EXPECT_EQ(sprites["Left"]->sortingOrder(), c.expect[2]);
}

INSTANTIATE_TEST_SUITE_P(Bases, Numbering,
                         ::testing::Values(NumberCase{"NoChildren", 0, 0, {10, 16, 22}},
                                           NumberCase{"ChildrenAt5And9", 9, 5, {13, 21, 29}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderNumberingTest, AChildEntryTakesAnIndexButKeepsItsOrder) {
    // Right to left: the leftmost first, so (post, child, pillar) go 10, -, 22.
    ChangingOrderLayer* post = Scenery("Post", -3, false);
    auto* child = Scenery<CharacterOrderSetting>("ChildLayer", 0, false);
    ChangingOrderLayer* pillar = Scenery("Pillar", 3, false);
    MakeReadyRoot();
    EXPECT_EQ(post->order(), 10);
    EXPECT_EQ(pillar->order(), 22);
    EXPECT_EQ(child->order(), 0);
}

TEST_F(OrderNumberingTest, ShortListsStayAsTheyAre) {
    ChangingOrderLayer* alone = Scenery("Alone", 0);
    ChangingOrderLayer* a = Scenery("A", 1, false);
    ChangingOrderLayer* b = Scenery("B", 2, false);
    for (ChangingOrderLayer* l : {alone, a, b}) l->SetOrder(50);
    MakeReadyRoot();
    for (ChangingOrderLayer* l : {alone, a, b}) EXPECT_EQ(l->order(), 50);
}

TEST_F(OrderNumberingTest, DestroyedEntriesAreDroppedBeforeSorting) {
    MakeReadyRoot();
    auto* manager = ChangingOrderLayerManager::changingOrderLayerManager();
    ChangingOrderLayer* left = Scenery("Left", -5);
    ChangingOrderLayer* right = Scenery("Right", 5);
    ChangingOrderLayer* gone = Scenery("Gone", 0);
    // Gone without leaving the list, as a torn-down stage can leave it.
    manager->objectsLeftToRight.emplace_back(gone);
    engine::DestroyNow(gone->transform()->parent()->gameObject());
    manager->RecalculateOrder(left, right);
    EXPECT_EQ(manager->objectsLeftToRight.size(), 2u);
    EXPECT_EQ(right->order(), 10);
    EXPECT_EQ(left->order(), 16);
    // A first object right of the second recalculates nothing.
    left->SetOrder(1);
    manager->RecalculateOrder(right, left);
    EXPECT_EQ(left->order(), 1);
}

// A nested group keeps one behind its containers: 30 → 19 → 14 → 30.
TEST_F(OrderNumberingTest, NestedGroupFollowsItsContainer) {
    auto group = [](const char* name, int order) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(order);
        engine::GameObject* setting = engine::GameObject::Create(std::string(name) + " order");
        setting->transform()->SetParent(o->transform(), false);
        return setting->AddComponent<OrderSetting>();
    };
    OrderSetting* container = group("Container", 20);
    OrderSetting* inner = group("Inner", 30);
    auto innerOrder = [&] {
        return inner->transform()->parent()->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder();
    };
    MakeReadyRoot();
    Step();
    EXPECT_EQ(inner->startingOrder, 30);
    inner->enterLayer(20);
    container->addInside(inner);
    Step(2);
    EXPECT_EQ(innerOrder(), 19);
    container->enterLayer(16);  // the container now stands at 15
    Step(2);
    EXPECT_EQ(innerOrder(), 14);
    container->removeInside(inner);
    Step(2);
    EXPECT_EQ(innerOrder(), 30);
}

TEST_F(OrderNumberingTest, PushAddsEveryTime) {
    engine::GameObject* o = engine::GameObject::Create("Group");
    auto* own = o->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* c = engine::GameObject::Create("Part");
    c->transform()->SetParent(o->transform(), false);
    auto* part = c->AddComponent<engine::SpriteRenderer>();
    part->SetSortingOrder(7);
    auto* pusher = o->AddComponent<SpriteOrderPusher>();
    pusher->howFar = 2;
    pusher->Push();
    pusher->Push();
    EXPECT_EQ(own->sortingOrder(), 4);
    EXPECT_EQ(part->sortingOrder(), 11);
}

}  // namespace
}  // namespace tavlin
