#pragma once
// AlphaGroup: a fading group, the sprite renderers that fade together. The fading itself
// belongs to the scenery; checkpoints gather the group's alphas.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/sprite_renderer.h"

namespace tavlin {

class AlphaGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;  // the group, in fading order

    template <class V> void Fields(V& v) { v("renderers", renderers); }
};

}  // namespace tavlin
