#include "game/stage/loading_canvas.h"

#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "game/audio/music_emiter.h"

namespace tavlin {

engine::Rect LoadingCanvas::FitRect(int screenW, int screenH, int pictureW, int pictureH) {
    // A missing size would divide by zero: the picture is then shown whole.
    if (screenW <= 0 || screenH <= 0 || pictureW <= 0 || pictureH <= 0) return {0, 0, 1, 1};
    float c = (static_cast<float>(screenW) / static_cast<float>(pictureW)) /
              (static_cast<float>(screenH) / static_cast<float>(pictureH));
    return {(1 - c) * 0.5f, 0, c, 1};
}

void LoadingCanvas::OnEnable() {
    engine::RawImage* picture = image.get();
    if (!picture || !picture->texture) return;
    picture->uvRect = FitRect(engine::Display::width(), engine::Display::height(), picture->texture->width(),
                              picture->texture->height());
}

// With the stage loader closing every canvas after the tap, this is the tap's sound.
void LoadingCanvas::OnDisable() { MusicEmiter::ClickForwardStatic(); }

}  // namespace tavlin
