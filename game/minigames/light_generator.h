#pragma once
// LightGenerator: a light bubble or lamp whose trigger marks a child as in the light. The girl's
// motor stops her at the "LightGeneratorBlock" edges of the generators she stands in.
#include "engine/object/behaviour.h"

namespace tavlin {

class LightGenerator : public engine::Behaviour {
public:
    bool ignoreAnimation = false;  // showing the bubble at a restore plays no lamp animation

    template <class V> void Fields(V& v) { v("ignoreAnimation", ignoreAnimation); }
};

}  // namespace tavlin
