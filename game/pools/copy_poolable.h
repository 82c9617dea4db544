#pragma once
// CopyPoolable: a pooled object whose parts get moved about while it is out (a breaking
// object); going back it takes the template's layout again, child by child.
#include "game/pools/simple_poolable.h"

namespace tavlin {

class CopyPoolable : public SimplePoolable {
public:
    void ReturnToPool() override;

    // Local position, rotation and scale of `from` onto `to`, and child i onto child i, all the
    // way down. Children that only one side has are left alone.
    static void CopyLayout(const engine::Transform* from, engine::Transform* to);
};

}  // namespace tavlin
