#include "game/hud/full_screen_image_canvas.h"

#include "engine/core/log.h"

namespace tavlin {

void FullScreenImageCanvas::SetImage(SpritePtr sprite) {
    image = std::move(sprite);
    engine::Log::Info("Full-screen picture " + std::string(image ? "set" : "cleared"));
}

}  // namespace tavlin
