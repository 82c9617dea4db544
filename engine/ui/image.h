#pragma once
// Image: a sprite in a UI rect (a plain colour without one), optionally filled in part.
// RawImage: any texture with a uv rectangle.
#include <memory>

#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;          // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float f);

    // Sizes the rect to the sprite's native size (world size x 100).
    void SetNativeSize();
    // The part of the local rect the picture covers: shrunk to the sprite's ratio when
    // preserveAspect, and cut by a horizontal or vertical fill.
    Rect drawnRect() const;

    template <class V> void Fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("material", material);
        v("raycastTarget", raycastTarget);
        v("type", type);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
        v("fillAmount", fillAmount_);
        v("preserveAspect", preserveAspect);
    }

private:
    float fillAmount_ = 1;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    template <class V> void Fields(V& v) {
        v("color", color);
        v("material", material);
        v("raycastTarget", raycastTarget);
        v("uvRect", uvRect);
    }
};

}  // namespace engine
