#pragma once
// MirrorAim: the mirror's aim cross. The stick moves it at `speed` units per second; its
// renderers take the sorting of the light zone the boy stands in.
#include <string>

#include "engine/math/vector2.h"
#include "engine/object/game_object.h"

namespace tavlin {

class MirrorAim : public engine::Behaviour {
public:
    float speed = 4;  // units per second at full stick

    template <class V> void Fields(V& v) { v("speed", speed); }

    void SetRenderers(const std::string& layerName, int order);
    void ModifyDirection(engine::Vector2 input);
};

}  // namespace tavlin
