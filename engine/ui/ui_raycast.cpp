/*
 * Finds the UI graphics under a screen point, top-most first. Each canvas's graphics are gathered
 * in drawing order, then both canvases and graphics are walked backwards, so the first hit is the
 * one drawn last.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void Collect(const Transform* t, const Canvas* owner, std::vector<Graphic*>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // An enabled nested canvas that overrides sorting is left out with its whole subtree, because
    // it is drawn in its own turn; without the override its graphics join the owner's list.
    if (auto* c = go->GetComponent<Canvas>(); c && c != owner && c->enabled() && c->overrideSorting) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c != owner && !c->enabled()) return;
    for (auto& comp : go->components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && !g->IsDestroyed() && g->isActiveAndEnabled())
            out.push_back(g);
    for (Transform* child : t->children()) Collect(child, owner, out);
}

struct Scratch {
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
};

}  // namespace

void CollectCanvasGraphics(const Canvas* canvas, std::vector<Graphic*>& out) {
    Collect(canvas->transform(), canvas, out);
}

void RaycastAllGraphics(Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    static Scratch s;
    Canvas::GetDrawOrder(s.canvases);
    // The test comes before the decrement, so an empty list ends at once and three canvases give
    // 2, 1, 0.
    for (size_t ci = s.canvases.size(); ci-- > 0;) {
        const Canvas* canvas = s.canvases[ci];
        s.graphics.clear();
        CollectCanvasGraphics(canvas, s.graphics);
        const Camera* cam = CanvasCamera(canvas);
        for (size_t gi = s.graphics.size(); gi-- > 0;) {
            Graphic* g = s.graphics[gi];
            if (!g->raycastTarget) continue;
            if (!GetGroupState(g->transform()).blocksRaycasts) continue;
            if (!g->Raycast(screen, cam)) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.sortingOrder = canvas->sortingOrder;
            // Index in the full list, so graphics skipped as non-targets still count.
            r.depth = static_cast<int>(gi);
            r.screenPosition = screen;
            out.push_back(r);
        }
    }
}

}  // namespace engine
