#pragma once
// SpriteRendererSave: put on objects whose sprite colour and visibility must come back at a
// checkpoint; its save text is {r, g, b, a, disabled}.
#include <string>

#include "engine/object/game_object.h"
#include "game/save/save_record.h"
#include "game/core/save_state.h"

namespace tavlin {

class SpriteRendererSave : public engine::Behaviour, public ISaveState {
public:
    struct SaveData {
        float r = 0, g = 0, b = 0, a = 0;  // the renderer's colour
        bool disabled = false;             // the renderer is not enabled

        template <class V> void SaveFields(V& v) {
            v("r", r);
            v("g", g);
            v("b", b);
            v("a", a);
            v("disabled", disabled);
        }
    };

    template <class V> void Fields(V&) {}

    // "" without a sprite renderer on the object.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
