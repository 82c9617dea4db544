/*
 * Makes the image opaque black on enabling, then lowers its alpha each frame until it reaches
 * zero.
 */
#include "game/ui/menu_fade_image.h"

#include <algorithm>

#include "engine/core/time.h"

namespace tavlin {

void MenuFadeImage::OnEnable() {
    engine::Image* image = fadeImage.get();
    if (!image) return;
    image->color = engine::Color{0, 0, 0, 1};
    fading_ = true;
}

void MenuFadeImage::Update() {
    engine::Image* image = fadeImage.get();
    if (!fading_ || !image) return;
    // With fadeTime 5, a frame of 0.02 s gives a step of 0.004, about 250 frames in all; a
    // fadeTime of zero or less clears the image in one Update.
    const float step = fadeTime > 0 ? engine::Time::deltaTime() / fadeTime : 1;
    image->color.a = std::max(0.0f, image->color.a - step);
    if (image->color.a <= 0) fading_ = false;
}

}  // namespace tavlin
