/*
 * Lets listeners and the authored action run before a returning object is switched off and handed
 * over.
 */
#include "game/pools/simple_poolable.h"

#include "game/pools/pool.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void SimplePoolable::SetPool(Pool* p) { pool = p; }

void SimplePoolable::ReturnToPool() {
    OnReturnedToPool.Raise();
    if (GameplayAction* action = ActionOnReturnToPool.get()) action->Action(gameObject());
    gameObject()->SetActive(false);
    // Without a pool the object just stays inactive.
    if (Pool* p = pool.get()) p->Return(gameObject());
}

}  // namespace tavlin
