#pragma once
// ChangingOrderLayer: sits on a small child object of a scenery object and gives a sorting
// order to the sprites under that parent; the manager numbers these objects by their x so the
// children walk in front of scenery on one side and behind it on the other.
#include "engine/core/event.h"
#include "engine/object/game_object.h"

namespace tavlin {

class ChangingOrderLayer : public engine::Behaviour {
public:
    // Which of the manager's lists the object joins: left-to-right when set.
    bool leftToRight = true;
    // Lower bound of the stored order.
    int minOrder = 1;

    // The order last given through SetOrder (0 until then); the manager reads it to place a
    // child next to this object.
    int order() const { return order_; }
    // Stores max(order, minOrder) and gives it to every active sprite under the parent (the
    // parent's own included). The children's own layer overrides this.
    virtual void SetOrder(int order);

    // `order` may be authored: the manager numbers the lists only when it wakes, so a stage
    // loaded later keeps the orders it was written with until someone recalculates.
    template <class V>
    void Fields(V& v) {
        v("leftToRight", leftToRight);
        v("minOrder", minOrder);
        v("order", order_);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    int order_ = 0;

private:
    void JoinWhenManagerLoads();
    void Leave();
    engine::Event<>::Token loadedToken_ = 0;
};

}  // namespace tavlin
