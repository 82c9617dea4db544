/*
 * Works out how large an image's rect should be and which part of it the picture covers, from the
 * sprite's size, the aspect flag and the fill.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// NaN would pass through clamp; infinity also becomes 0, not 1.
void Image::SetFillAmount(float f) { fillAmount_ = std::isfinite(f) ? std::clamp(f, 0.f, 1.f) : 0.f; }

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = RectTransform::Ensure(transform());
    Vector2 size = sprite->nativeUiSize();
    // Equal anchors make the size delta the whole size.
    rt->anchorMax = rt->anchorMin;
    rt->SetSizeDelta(size);
}

Rect Image::drawnRect() const {
    Rect r = LocalRect(transform());
    if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0) {
        float spriteRatio = sprite->rect.width / sprite->rect.height;
        float rectRatio = r.width / r.height;
        RectLayout l = GetRectLayout(transform());
        // A 2:1 sprite in a 100x100 rect gets height 50; with pivot y 0.5, y grows by 25.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * l.pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * l.pivot.x;
            r.width = w;
        }
    }
    // Cuts the already shrunk picture; radial fills leave the rect whole.
    if (type == Type::Filled) {
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * fillAmount_;
            if (fillOrigin == 1) r.x += r.width - w;
            r.width = w;
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * fillAmount_;
            if (fillOrigin == 1) r.y += r.height - h;
            r.height = h;
        }
    }
    return r;
}

}  // namespace engine
