/*
 * Rounds a sprite's position to the grid step of its camera's pixel-perfect extension and sets its
 * scale from the two pixel densities. Start does both once; after each camera move PostMove
 * repeats the scaling, and the alignment only for moving objects. Both go through
 * ActivePixelPerfect, so nothing changes while that extension is absent, disabled or without a
 * grid.
 */
#include "game/camera/follow/pelvorn_pixel_perfect_sprite.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/follow/pelvorn_pixel_perfect.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void PelvornPixelPerfectSprite::Awake() {
    BasePelvorn::Awake();
    Pelvorn* camera = pelvorn.get();
    if (!camera) return;
    // Looked up on the camera, not on the sprite's own object.
    _pixelPerfect = camera->GetComponent<PelvornPixelPerfect>();
    camera->AddPostMover(this, this);
}

void PelvornPixelPerfectSprite::Start() {
    if (PelvornPixelPerfect* pixelPerfect = ActivePixelPerfect()) {
        Align(*pixelPerfect);
        Scale(*pixelPerfect);
    }
}

void PelvornPixelPerfectSprite::OnDestroy() {
    BasePelvorn::OnDestroy();
    // The camera can outlive the sprite, so it must not keep calling this hook.
    if (Pelvorn* camera = pelvorn.get()) camera->RemovePostMover(this);
}

PelvornPixelPerfect* PelvornPixelPerfectSprite::ActivePixelPerfect() const {
    PelvornPixelPerfect* pixelPerfect = _pixelPerfect.get();
    return pixelPerfect && pixelPerfect->enabled() && pixelPerfect->PixelStep() > 0 ? pixelPerfect : nullptr;
}

void PelvornPixelPerfectSprite::PostMove(float) {
    if (!enabled()) return;
    PelvornPixelPerfect* pixelPerfect = ActivePixelPerfect();
    if (!pixelPerfect) return;
    if (IsAMovingObject) Align(*pixelPerfect);
    Scale(*pixelPerfect);
}

void PelvornPixelPerfectSprite::Align(const PelvornPixelPerfect& pixelPerfect) {
    const float step = pixelPerfect.PixelStep();
    engine::Transform* t = transform();
    if (IsAChildSprite) {
        const float d = axis.D(t->localPosition());
        // Rounds the authored LocalPosition and not the current one, so repeated calls give the
        // same place and rounding does not build up.
        t->SetLocalPosition(
            axis.VectorHVD(Utils::AlignToGrid(LocalPosition.x, step), Utils::AlignToGrid(LocalPosition.y, step), d));
        return;
    }
    const engine::Vector3 p = t->position();
    t->SetPosition(axis.VectorHVD(Utils::AlignToGrid(axis.H(p), step), Utils::AlignToGrid(axis.V(p), step), axis.D(p)));
}

void PelvornPixelPerfectSprite::Scale(const PelvornPixelPerfect& pixelPerfect) {
    if (SpriteScale == 0 || !(pixelPerfect.PixelsPerUnit > 0)) return;
    const engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite()) return;
    // A scale of 2 gives 2 and -2 gives 1/2; zero has already returned above.
    const float factor = SpriteScale > 0 ? static_cast<float>(SpriteScale) : 1.f / static_cast<float>(-SpriteScale);
    // Makes up for differing densities: a sprite of 16 pixels per unit on a camera of 32, at
    // factor 2, gets 2 * 16 / 32 = 1.
    const float size = factor * renderer->sprite()->pixelsPerUnit / pixelPerfect.PixelsPerUnit;
    engine::Transform* t = transform();
    const engine::Vector3 s = t->localScale();
    // Keeps the signs of the old scale, so a sprite mirrored by a negative scale stays mirrored.
    t->SetLocalScale({std::copysign(size, s.x), std::copysign(size, s.y), s.z});
}

}  // namespace tavlin
