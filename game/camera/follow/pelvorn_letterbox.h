#pragma once
// PelvornLetterbox: the two bars the cinematics slide over the top and bottom of the screen,
// an image effect on the rig's topmost camera. Amount is the share of the screen height each
// bar covers; with none the frame passes through.
#include <memory>

#include "engine/math/color.h"
#include "engine/render/image_effect.h"
#include "engine/routine/routine.h"

namespace tavlin {

class PelvornLetterbox : public engine::ImageEffect {
public:
    static constexpr const char* ExtensionName = "Letterbox";
    static constexpr const char* ShaderName = "Hidden/Pelvorn/Letterbox";

    float Amount = 0;  // 0 to 1
    engine::Color Color{0, 0, 0, 1};

    template <class V> void Fields(V& v) {
        v("Amount", Amount);
        v("Color", Color);
    }

    void OnEnable() override;
    void OnDisable() override;
    // Eases Amount from where it is to the target (ease out, frame time), ending on it.
    void TweenTo(float targetAmount, float duration);
    // Brings the material's bars up to Amount and Color.
    void Apply();

private:
    engine::Routine Tween(float from, float to, float duration);
    std::shared_ptr<engine::Material> letterboxMaterial_;
    engine::RoutineHandle tween_;
};

}  // namespace tavlin
