#pragma once
// FullScreenImageCanvas: the full-screen picture; showing and hiding its canvas is the caller's.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "game/input/sprite_set.h"

namespace tavlin {

class FullScreenImageCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Image> showedImage;

    template <class V> void Fields(V& v) { v("showedImage", showedImage); }

    void SetImage(SpritePtr sprite);
};

}  // namespace tavlin
