/*
 * Picks what one camera draws from a list that RenderRegistry already holds in drawing order.
 * BuildDrawList filters that list and keeps its order, so it never calls SortDrawList, which
 * applies the layer, order and creation keys to a list from elsewhere.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"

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
    // The registry keeps every renderer in drawing order; this only picks.
    ViewVolume view = camera ? camera->viewVolume() : ViewVolume{};
    for (const DrawItem& item : RenderRegistry::drawOrder()) {
        Renderer* r = item.renderer;
        // The cheap state tests come first, so bounds are worked out just for renderers that could
        // be drawn.
        if (!r->isActiveAndEnabled() || !r->hasContent()) continue;
        if (camera && !view.Sees(r->gameObject()->layer(), r->bounds())) continue;
        out.push_back(item);
    }
}

}  // namespace engine
