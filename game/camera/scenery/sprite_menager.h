#pragma once
// SpriteMenager: holds a list of sprites for other scene components; it does nothing itself.
#include <memory>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/render/sprite.h"

namespace tavlin {

class SpriteMenager : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> list;
    template <class V> void Fields(V& v) { v("list", list); }
};

}  // namespace tavlin
