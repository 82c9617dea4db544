#pragma once
// CuttingSprites: a sprite whose shader cuts holes in it. Every frame the cut texture
// ("_CutTex", as large as the sprite's rectangle) is made white again and each silhouette is
// stamped into it, clipped to the texture on all four sides.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace tavlin {

struct Silhouette {
    std::shared_ptr<engine::Texture2D> texture;  // the shape to stamp
    engine::Vector2 position;                    // pixel position of its lower-left corner
};

class CuttingSprites : public engine::Behaviour {
public:
    std::vector<Silhouette> silhouettes;
    std::shared_ptr<engine::Material> copyMaterial;
    engine::Ref<engine::SpriteRenderer> renderer;
    bool init = false;

    bool Inited() const { return init; }
    void Init();
    void Bake();
    // The cut texture made white again (the last frame's is reused while its size holds).
    std::shared_ptr<engine::Texture2D> ResetCutTexture();
    void BakeSilhuettes(const std::vector<Silhouette>& silhuettes, engine::Texture2D& t);
    void BakeSilhuette(const Silhouette& silhouette, engine::Texture2D& t);
    // The first w × h pixels of a picture orgW pixels wide (rows bottom first).
    static std::vector<engine::Color> ClampTexture(const std::vector<engine::Color>& col, int orgW, int orgH, int w, int h);

    void Start() override { Init(); }
    void Update() override { Bake(); }

private:
    std::shared_ptr<engine::Texture2D> cut_;
};

}  // namespace tavlin
