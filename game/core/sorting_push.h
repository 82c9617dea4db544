#pragma once
// SortingPush: drawing-order and depth edits for the scene's authored event bindings. Nothing
// in code calls it.
#include "engine/object/game_object.h"

namespace tavlin {

class SortingPush : public engine::Behaviour {
public:
    int sortDelta = 0;  // what PushSprites adds to every sorting order

    template <class V> void Fields(V& v) { v("sortDelta", sortDelta); }

    // Adds sortDelta (not the argument, which bindings pass but which means nothing) to every
    // sprite on this object and its active descendants.
    void PushSprites(int delta);
    // Every transform of the subtree, inactive ones included, to world z = whatZ.
    void SetToWorldZ(float whatZ);
    // Direct children only, to this object's world z.
    void SetChildrenToMyZ();
    // Sprites that share a sorting order get consecutive orders from it, in listing order.
    void BiasOnSorting();
};

}  // namespace tavlin
