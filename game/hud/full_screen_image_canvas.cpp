/*
 * Puts a sprite on the referenced image; null clears it, and without an image only logging
 * happens.
 */
#include "game/hud/full_screen_image_canvas.h"

#include "engine/core/log.h"

namespace tavlin {

void FullScreenImageCanvas::SetImage(SpritePtr sprite) {
    engine::Log::Info("Full-screen picture " + std::string(sprite ? "set" : "cleared"));
    if (engine::Image* picture = showedImage.get()) picture->sprite = std::move(sprite);
}

}  // namespace tavlin
