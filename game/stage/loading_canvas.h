#pragma once
// LoadingCanvas: the canvas shown while a stage loads; it carries the press-anything prompt
// that the stage loader shows once the stage is ready.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class LoadingCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pressAnything;  // the prompt object, hidden until the stage is ready

    template <class V> void Fields(V& v) { v("pressAnything", pressAnything); }
};

}  // namespace tavlin
