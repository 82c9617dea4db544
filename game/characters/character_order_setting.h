#pragma once
// CharacterOrderSetting: keeps a child's draw order in step with the scenery it walks past. While
// the child touches objects that carry a sorting-order layer it is placed before or behind them;
// the order it was created with comes back when it leaves the last one.
#include <vector>

#include "engine/object/ref.h"
#include "game/camera/changing_order_layer.h"

namespace engine {
class Collider2D;
class SkeletonAnimation;
}  // namespace engine

namespace tavlin {

class CharacterOrderSetting : public ChangingOrderLayer {
public:
    int initialSortingOrder = 0;                     // found when created
    engine::Ref<engine::SkeletonAnimation> skeleton; // among the descendants of the parent
    std::vector<engine::Ref<engine::Collider2D>> activeCollisions;  // order-layer triggers touched, by entry

    CharacterOrderSetting() { minOrder = 1; }

    // At least 1: the skeleton's enabled meshes count down to it from the last, the sprites
    // under the parent count up from it.
    void SetOrder(int order) override;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    engine::GameObject* Root() const;
};

}  // namespace tavlin
