#pragma once
// OrderSetting: a sprite group nested in other groups keeps one order behind the frontmost of
// them. Each container passes its order (minus one) in; the group takes the smallest of those
// and its own starting order, and passes its own on to the groups inside it. Changes travel one
// step per frame.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace tavlin {

class OrderSetting : public engine::Behaviour {
public:
    int startingOrder = 0;                      // the group's own order, read when it starts
    std::vector<int> list;                      // one entry per container: its order − 1
    std::vector<engine::Ref<OrderSetting>> listOS;  // the groups inside this one
    bool check = false;                         // recompute on the next frame
    std::vector<engine::Ref<engine::SpriteRenderer>> bannedFromChange;  // never reordered

    template <class V> void Fields(V& v) { v("bannedFromChange", bannedFromChange); }

    void addInside(OrderSetting* os);
    void removeInside(OrderSetting* os);
    void enterLayer(int sOrder);
    void exitLayer(int sOrder);
    void enterAndExitLayer(int enter, int exit);
    int smallest() const;

    void Start() override { StartRoutine(StartWhenReady()); }
    void Update() override { onUpdate(); }
    virtual void onUpdate();

private:
    engine::Routine StartWhenReady();
    engine::GameObject* Group() const;
    // The order of the first sprite under the parent, or of its first mesh when it has none.
    int PresentOrder() const;
    void RemoveOne(int value);
    bool ready_ = false;
    std::vector<engine::SpriteRenderer*> scratch_;  // kept so the per-frame step allocates nothing
};

// Shifts every active sprite on the object and under it by `howFar`, each from its own order.
class SpriteOrderPusher : public engine::Behaviour {
public:
    int howFar = 0;
    template <class V> void Fields(V& v) { v("howFar", howFar); }
    void Push();
};

}  // namespace tavlin
