/*
 * Moves a child to the linked doorway in one step and adapts its layers; without a target it logs
 * an error and changes nothing.
 */
#include "game/mechanisms/entry_point.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/character_controler.h"

namespace tavlin {

void EntryPoint::goInside(CharacterControler* owner) {
    if (!owner) return;
    EntryPoint* to = target.get();
    if (!to) {
        engine::Log::Error("EntryPoint " + gameObject()->name() + " has no target: " + owner->gameObject()->name() +
                           " stays");
        return;
    }
    owner->transform()->SetPosition(to->transform()->position());
    // The physics layer comes from the target, but the sorting layer from this doorway's own
    // somethingOnLayer.
    owner->gameObject()->SetLayer(to->gameObject()->layer());
    engine::SpriteRenderer* layerOf = somethingOnLayer.get();
    auto* mesh = owner->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    if (layerOf && mesh) mesh->SetSortingLayerName(layerOf->sortingLayerName());
}

}  // namespace tavlin
