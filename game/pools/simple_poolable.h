#pragma once
// SimplePoolable: the usual pooled-object component. Going back raises OnReturnedToPool, runs
// the authored action, deactivates the object and hands it to its pool.
#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/pools/poolable.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {


class SimplePoolable : public engine::Behaviour, public IPoolable {
public:
    engine::Ref<Pool> pool;                            // run-time, set by SetPool
    engine::Event<> OnReturnedToPool;                  // raised first on every return
    engine::Ref<GameplayAction> ActionOnReturnToPool;  // optional, run on every return

    template <class V> void Fields(V& v) { v("ActionOnReturnToPool", ActionOnReturnToPool); }

    void SetPool(Pool* p) override;
    void ReturnToPool() override;
};

}  // namespace tavlin
