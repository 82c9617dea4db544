#pragma once
// FullScreenImageCanvas: the full-screen picture. For now it keeps the picture it was given and
// logs it; drawing it belongs to the canvas's own screen.
#include "engine/object/game_object.h"
#include "game/input/sprite_set.h"

namespace tavlin {

class FullScreenImageCanvas : public engine::Behaviour {
public:
    SpritePtr image;

    void SetImage(SpritePtr sprite);
};

}  // namespace tavlin
