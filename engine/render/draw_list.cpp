#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/visibility.h"

namespace engine {

void SortDrawList(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.creation < b.creation;
    });
}

void BuildDrawList(const Camera* camera, std::vector<DrawItem>& out) {
    out.clear();
    for (Renderer* r : RenderRegistry::renderers()) {
        if (!r->isActiveAndEnabled() || !r->hasContent()) continue;
        if (camera && !Visibility::Sees(*camera, *r)) continue;
        out.push_back({r, r->sortingLayerID(), r->sortingOrder(), r->GetInstanceID()});
    }
    SortDrawList(out);
}

}  // namespace engine
