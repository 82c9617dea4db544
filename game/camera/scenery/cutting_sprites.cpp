/*
 * Cuts shapes out of a sprite through a mask texture handed to its material. Init must succeed
 * first, as it finds the sprite renderer and gives it a private material; until then Bake does
 * nothing. Each Bake whitens the mask, stamps the silhouettes in list order and sets the result on
 * the material. The mask is kept between frames and replaced only when the sprite's size changes.
 */
#include "game/camera/scenery/cutting_sprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace tavlin {

void CuttingSprites::Init() {
    if (init) return;
    engine::SpriteRenderer* own = GetComponent<engine::SpriteRenderer>();
    renderer = own;
    // Returns with init still false, so a later Init call can try again once there is a renderer.
    if (!own) return;
    // Each cut sprite gets a material of its own: the cut texture differs per sprite.
    copyMaterial = engine::Material::Copy(*own->material());
    own->SetMaterial(copyMaterial);
    init = true;
}

std::shared_ptr<engine::Texture2D> CuttingSprites::ResetCutTexture() {
    engine::SpriteRenderer* own = renderer.get();
    const engine::Sprite* sprite = own ? own->sprite().get() : nullptr;
    const int w = sprite ? static_cast<int>(sprite->rect.width) : 0;
    const int h = sprite ? static_cast<int>(sprite->rect.height) : 0;
    if (!cut_ || cut_->width() != w || cut_->height() != h) cut_ = engine::Texture2D::Create(w, h);
    // Whitening the whole mask removes the last frame's stamps; without it a moving silhouette
    // would leave a trail.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cut_->SetPixel(x, y, engine::Color::white());
    cut_->Apply();
    if (copyMaterial) copyMaterial->SetTexture("_CutTex", cut_);
    return cut_;
}

void CuttingSprites::Bake() {
    if (!init || !renderer) return;
    std::shared_ptr<engine::Texture2D> t = ResetCutTexture();
    BakeSilhuettes(silhouettes, *t);
    t->SetName("Changed");
    if (copyMaterial) copyMaterial->SetTexture("_CutTex", t);
}

void CuttingSprites::BakeSilhuettes(const std::vector<Silhouette>& silhuettes, engine::Texture2D& t) {
    for (const Silhouette& s : silhuettes) BakeSilhuette(s, t);
}

void CuttingSprites::BakeSilhuette(const Silhouette& silhouette, engine::Texture2D& t) {
    const engine::Texture2D* shape = silhouette.texture.get();
    if (!shape) return;
    const int W = shape->width(), H = shape->height();
    // Truncation drops the fraction towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
    const int x = static_cast<int>(std::trunc(silhouette.position.x));
    const int y = static_cast<int>(std::trunc(silhouette.position.y));
    engine::Log::Info("Width: " + std::to_string(W) + " Height: " + std::to_string(H));
    // Only the part of the shape over the texture is written, whichever sides it overhangs.
    const int c0 = std::max(0, -x), r0 = std::max(0, -y);
    // On a texture 10 wide, a shape 4 wide at x -1 uses its columns 1 to 3, written to 0 to 2. At
    // x 8 it uses columns 0 and 1, written to 8 and 9. A shape wholly outside gives an empty
    // range, and the loops write nothing.
    const int c1 = std::min(W, t.width() - x), r1 = std::min(H, t.height() - y);
    // Pixels are replaced, not blended, so where silhouettes overlap the later one in the list
    // wins.
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) t.SetPixel(x + c, y + r, shape->GetPixel(c, r));
    t.Apply();
}

std::vector<engine::Color> CuttingSprites::ClampTexture(const std::vector<engine::Color>& col, int orgW, int orgH, int w,
                                                       int h) {
    std::vector<engine::Color> out;
    out.reserve(static_cast<size_t>(std::max(0, w) * std::max(0, h)));
    for (int r = 0; r < orgH && r < h; ++r)
        for (int c = 0; c < orgW && c < w; ++c) {
            // Source rows are orgW apart: with orgW 4 and a wanted size of 2 by 2, the pixels
            // taken are 0, 1, 4 and 5. Where the source is smaller than the wanted size nothing is
            // padded, so the result can be shorter than w times h.
            const size_t i = static_cast<size_t>(r * orgW + c);
            if (i < col.size()) out.push_back(col[i]);
        }
    return out;
}

}  // namespace tavlin
