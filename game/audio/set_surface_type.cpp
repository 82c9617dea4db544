/*
 * An object tagged Ground keeps its collider and tag; any other is retagged, even when it has no
 * collider.
 */
#include "game/audio/set_surface_type.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/characters/vertical_movement.h"

namespace tavlin {

void SetSurfaceType::Awake() {
    if (CompareTag("Ground")) return;
    if (auto* col = GetComponent<engine::Collider2D>()) col->SetIsTrigger(true);
    gameObject()->SetTag(VerticalMovement::SURFACE_INDICATOR);
}

}  // namespace tavlin
