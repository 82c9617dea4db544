#pragma once
// CircularSelectionHelper: for items placed freely in the scene and kept in a list (a ring),
// picks which ring neighbour of the selected item the stick points at, skipping the items that
// are done. The stick chooses an axis (horizontal only when |x| > |y|); of the previous and the
// next candidate the one lying further in the pushed direction wins, the next one on a tie,
// and the selection stays only when both lie against the push.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace tavlin {

class CircularSelectionHelper {
public:
    // `items` is not empty; `solved(i)` is true for items to skip. Returns the new index.
    template <class Solved>
    static int Select(engine::Vector2 dir, int currentlySelectedID, const std::vector<engine::Ref<engine::Transform>>& items,
                      Solved&& solved) {
        const int n = static_cast<int>(items.size());
        if (n == 0) return currentlySelectedID;
        int prev = currentlySelectedID;
        do {
            prev = (prev - 1 + n) % n;
        } while (prev != currentlySelectedID && solved(prev));
        int next = currentlySelectedID;
        do {
            next = (next + 1) % n;
        } while (next != currentlySelectedID && solved(next));
        const bool horizontal = Abs(dir.x) > Abs(dir.y);
        const float p = Along(items[currentlySelectedID], horizontal);
        const float differencePrev = p - Along(items[prev], horizontal);
        const float differenceNext = p - Along(items[next], horizontal);
        const float axis = horizontal ? dir.x : dir.y;
        const int sign = axis < 0 ? -1 : 1;
        return Choose(currentlySelectedID, sign, prev, next, differencePrev, differenceNext);
    }

    static int Choose(int currentlySelectedID, int dir, int prevItemId, int nextItemId, float differencePrev,
                      float differenceNext);

private:
    static float Abs(float v) { return v < 0 ? -v : v; }
    static float Along(const engine::Ref<engine::Transform>& t, bool horizontal);
};

}  // namespace tavlin
