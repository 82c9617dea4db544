#pragma once
// EndingEffectScript: the iris image effect on a follow camera. `scale` is the iris size (0
// draws nothing); `position` its centre in the world. The ending-effect controller drives it.
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/image_effect.h"

namespace tavlin {

class EndingEffectScript : public engine::ImageEffect {
public:
    float scale = 0;                                   // iris size; 0 when created
    engine::Color backgroundColor{0, 0, 0, 1};         // outside the iris
    engine::Vector2 position;                          // iris centre, world units

    template <class V> void Fields(V& v) {
        engine::ImageEffect::Fields(v);
        v("backgroundColor", backgroundColor);
    }
};

}  // namespace tavlin
