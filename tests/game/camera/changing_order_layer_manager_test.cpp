/*
 * Checks how layers enter and leave the manager's two direction lists and how one layer's drawing
 * order is derived from another's. A layer enlists when its object becomes active; one that is
 * active before the root is made is collected when the manager wakes. The tests therefore depend
 * on whether a layer is built before or after MakeReadyRoot. The manager is reached through its
 * static accessor, which has to keep returning the first instance even after a second is added.
 */
#include "game/camera/changing_order_layer_manager.h"

#include <gtest/gtest.h>

#include "game/camera/changing_order_layer.h"
#include "tests/game/core/root_fixture.h"
#include "tests/param_names.h"

namespace tavlin {
namespace {

using ::test_params::PrintTo;

class OrderManagerTest : public test::RootTest {
protected:
    ChangingOrderLayer* Layer(const char* name, float x, bool leftToRight = true) {
        // Built inactive so the direction is set before the layer joins a list.
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        o->transform()->SetPosition({x, 0, 0});
        auto* layer = o->AddComponent<ChangingOrderLayer>();
        layer->leftToRight = leftToRight;
        // Activation enlists the layer in the list for its direction if a manager is there, and
        // deactivation takes it out again.
        o->SetActive(true);
        return layer;
    }
};

TEST_F(OrderManagerTest, LayersEnabledBeforeTheManagerJoinWhenItWakes) {
    ChangingOrderLayer* early = Layer("Post", 0);
    MakeReadyRoot();
    auto* manager = ChangingOrderLayerManager::changingOrderLayerManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->StartingLayerNumber, 4);
    EXPECT_EQ(manager->layerSeparationMultiplier, 3);
    ASSERT_EQ(manager->objectsLeftToRight.size(), 1u);
    EXPECT_EQ(manager->objectsLeftToRight[0].get(), early);
    ChangingOrderLayer* late = Layer("Pillar", 2, false);
    EXPECT_EQ(manager->objectsRightToLeft.size(), 1u);
    late->gameObject()->SetActive(false);
    EXPECT_TRUE(manager->objectsRightToLeft.empty());
}

// The child's own direction and the side the object stands on decide the child's order.
struct PlaceCase {
    const char* name;
    // The child stands at x 5 in every case, so 4 is to its left, 6 to its right and 5 is the tie.
    float otherX;
    bool childLeftToRight;
    int expectOrder;
};

class Place : public OrderManagerTest, public ::testing::WithParamInterface<PlaceCase> {};

// The step is the separation multiplier, 3. An object on the left puts a left-to-right child at 10
// - 3 = 7 and a right-to-left child at 10 + 3 = 13; an object on the right swaps the two.
TEST_P(Place, PutsTheChildOneStepBehindOrInFront) {
    const PlaceCase& c = GetParam();
    MakeReadyRoot();
    ChangingOrderLayer* child = Layer("Child", 5, c.childLeftToRight);
    ChangingOrderLayer* other = Layer("Post", c.otherX);
    // Set after the layer has joined, so the expected orders count from 10 and not from a number
    // given on joining.
    other->SetOrder(10);
    ChangingOrderLayerManager::changingOrderLayerManager()->MovePlayer(child, other);
    EXPECT_EQ(child->order(), c.expectOrder);
}

INSTANTIATE_TEST_SUITE_P(Sides, Place,
                         ::testing::Values(PlaceCase{"LeftOfLeftToRightChild", 4, true, 7},
                                           PlaceCase{"LeftOfRightToLeftChild", 4, false, 13},
                                           PlaceCase{"RightOfLeftToRightChild", 6, true, 13},
                                           PlaceCase{"RightOfRightToLeftChild", 6, false, 7},
                                           // Exactly at the child's x counts as right of it.
                                           PlaceCase{"SameXCountsAsRight", 5, true, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderManagerTest, OrderNeverGoesBelowTheMinimum) {
    ChangingOrderLayer* layer = Layer("Post", 0);
    // The lowest order is 1, so -5 is raised to it, and this holds without a ready root.
    layer->SetOrder(-5);
    EXPECT_EQ(layer->order(), 1);
}

TEST_F(OrderManagerTest, ASecondManagerRemovesItself) {
    MakeReadyRoot();
    auto* first = ChangingOrderLayerManager::changingOrderLayerManager();
    engine::GameObject::Create("Other")->AddComponent<ChangingOrderLayerManager>();
    Step();
    EXPECT_EQ(ChangingOrderLayerManager::changingOrderLayerManager(), first);
}

}  // namespace
}  // namespace tavlin
