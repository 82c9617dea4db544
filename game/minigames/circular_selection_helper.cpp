/*
 * Compares two neighbours by their signed distance from the selected item along one axis, where a
 * negative difference means further in the positive direction.
 */
#include "game/minigames/circular_selection_helper.h"

namespace tavlin {

int CircularSelectionHelper::Choose(int currentlySelectedID, int dir, int prevItemId, int nextItemId,
                                    float differencePrev, float differenceNext) {
    if (dir < 0) {
        // Both candidates lie further along the positive direction.
        if (differencePrev < 0 && differenceNext < 0) return currentlySelectedID;
        return differencePrev > differenceNext ? prevItemId : nextItemId;
    }
    if (differencePrev > 0 && differenceNext > 0) return currentlySelectedID;
    // With the selected item at 5, previous at 2 and next at 9, the differences are 3 and -4: a
    // positive push takes next, a negative one previous.
    return differencePrev < differenceNext ? prevItemId : nextItemId;
}

float CircularSelectionHelper::Along(const engine::Ref<engine::Transform>& t, bool horizontal) {
    if (!t) return 0;
    const engine::Vector3 p = t->position();
    return horizontal ? p.x : p.y;
}

}  // namespace tavlin
