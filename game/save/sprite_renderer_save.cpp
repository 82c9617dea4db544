/*
 * Stores a sprite renderer's colour and visibility as record text and applies them again after the
 * whole text has parsed.
 */
#include "game/save/sprite_renderer_save.h"

#include "engine/render/sprite_renderer.h"

namespace tavlin {

std::string SpriteRendererSave::ProcessSave() {
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (!sr) return "";
    engine::Color c = sr->color();
    // The values follow SaveData's declaration order, and the enabled state is stored inverted.
    SaveData data{c.r, c.g, c.b, c.a, !sr->enabled()};
    return RecordText(data);
}

void SpriteRendererSave::RestoreFromSave(const std::string& savedData) {
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (savedData.empty() || !sr) return;
    // Keys absent from the text keep these defaults, so a missing "a" restores alpha 0.
    SaveData data;
    if (!ReadRecordText(savedData, data, "save of SpriteRendererSave on '" + name() + "'")) return;
    sr->SetColor({data.r, data.g, data.b, data.a});
    sr->SetEnabled(!data.disabled);
}

}  // namespace tavlin
