#pragma once
// Pelvorn: a child's follow camera. `currentCamera` is the leading one, absent before any leads.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class Pelvorn : public engine::Behaviour {
public:
    static inline engine::Ref<Pelvorn> currentCamera;
};

}  // namespace tavlin
