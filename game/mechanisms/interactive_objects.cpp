/*
 * Chooses a prompt offset by side: a collider other than the left one gets the right offset, if
 * that is switched on.
 */
#include "game/mechanisms/interactive_objects.h"

#include "engine/physics/collider_2d.h"

namespace tavlin {

engine::Vector3 PullPush::GetVisualButtonOffset(engine::Collider2D* col, CharacterControler* /*owner*/) const {
    if (col != leftCollider.get() && useDifferentOffsetForRight) return visualButtonOffsetRight;
    return visualButtonOffset;
}

}  // namespace tavlin
