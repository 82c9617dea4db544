#pragma once
// Draws one sprite at its object's transform, tinted by a colour, optionally mirrored.
#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) {
        if (s != sprite_) Changed();
        sprite_ = std::move(s);
    }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) {
        if (f != flipX_) Changed();
        flipX_ = f;
    }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) {
        if (f != flipY_) Changed();
        flipY_ = f;
    }

    // The sprite's local box, mirrored by the flips (zero size at the pivot without a sprite).
    Bounds localBounds() const;
    Bounds bounds() const override;
    bool hasContent() const override { return sprite_ != nullptr; }

    template <class V> void Fields(V& v) {
        v("sprite", sprite_);
        v("color", color_);
        v("flipX", flipX_);
        v("flipY", flipY_);
        v("sortingLayerName", sortingLayerName_);
        v("sortingOrder", sortingOrder_);
        v("material", sharedMaterial_);
    }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

// The renderer of a skeleton's mesh. The skeleton sets the local box of its pose.
class MeshRenderer : public Renderer {
public:
    const Bounds& localBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& b) {
        if (!(b == localBounds_)) Changed();
        localBounds_ = b;
    }
    Bounds bounds() const override;

    template <class V> void Fields(V& v) {
        v("sortingLayerName", sortingLayerName_);
        v("sortingOrder", sortingOrder_);
        v("material", sharedMaterial_);
    }

private:
    Bounds localBounds_;
};

}  // namespace engine
