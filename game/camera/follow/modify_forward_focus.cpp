/*
 * Swaps a camera's forward-focus settings on trigger entry and restores them on exit, separately
 * for the boy and the girl. Entry saves the camera's current values before it writes the zone's,
 * and the boyIn and girlIn flags pair each save with one restore.
 */
#include "game/camera/follow/modify_forward_focus.h"

#include "engine/physics/collider_2d.h"
#include "game/camera/pelvorn.h"
#include "game/characters/character_controler.h"

namespace tavlin {

void ModifyForwardFocus::Awake() {
    if (engine::Collider2D* own = GetComponent<engine::Collider2D>()) own->SetIsTrigger(true);
}

CharacterControler* ModifyForwardFocus::ChildOf(engine::Collider2D* other) {
    if (!other || other->CompareTag("Player")) return nullptr;
    return other->GetComponentInParent<CharacterControler>();
}

void ModifyForwardFocus::OnTriggerEnter2D(engine::Collider2D* other) {
    CharacterControler* child = ChildOf(other);
    if (!child) return;
    if (child->isBoy()) {
        // A second collider of the same child must not save again, or the zone's values would
        // replace the camera's own in savedBoyParams.
        if (boyIn) return;
        boyIn = true;
        savedBoyParams = ForwardFocusParameters::CopyFromFocus(child->camera2D.get());
        boyParams.ApplyToCamera(child->camera2D.get());
    } else {
        if (girlIn) return;
        girlIn = true;
        savedGirlParams = ForwardFocusParameters::CopyFromFocus(child->camera2D.get());
        girlParams.ApplyToCamera(child->camera2D.get());
    }
}

// The child is found as on entry, so settings applied through a collider under the child are
// given back when that collider leaves.
void ModifyForwardFocus::OnTriggerExit2D(engine::Collider2D* other) {
    CharacterControler* child = ChildOf(other);
    if (!child) return;
    if (child->isBoy() && boyIn) {
        boyIn = false;
        // Nothing was saved if the camera or its forward focus was missing on entry, so nothing is
        // put back.
        if (savedBoyParams) savedBoyParams->ApplyToCamera(child->camera2D.get());
    } else if (child->isGirl() && girlIn) {
        girlIn = false;
        if (savedGirlParams) savedGirlParams->ApplyToCamera(child->camera2D.get());
    }
}

}  // namespace tavlin
