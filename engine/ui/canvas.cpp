/*
 * Tracks the canvases that have woken and answers how large each is, how it scales and when it
 * draws. Awake and OnDestroy maintain one shared list, which GetDrawOrder filters and sorts. Size
 * is the pixel rectangle divided by the scale, and the scale may itself come from a CanvasScaler
 * fed with that rectangle. Group state is gathered separately, by walking up from a transform.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"

namespace engine {
namespace {

// The list holds plain pointers and owns nothing. The hook is registered once, on first use, and
// empties the list on an engine reset.
std::vector<Canvas*>& CanvasRegistry() {
    static std::vector<Canvas*> list;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("ui.canvases", [] { list.clear(); });
    }
    return list;
}

bool ActiveCanvas(const Canvas* c) { return c->enabled() && c->gameObject()->activeInHierarchy(); }

// The chain of sibling indexes from the root down, the root's creation number first.
int HierarchyPath(const Transform* t, std::array<int, 64>& path) {
    int n = 0;
    std::array<int, 64> reversed{};
    for (const Transform* p = t; p && n < 64; p = p->parent())
        reversed[n++] = p->parent() ? p->GetSiblingIndex() : p->gameObject()->GetInstanceID();
    // Turned round so that comparison starts at the root: child 2 of child 0 of a root numbered 7
    // gives {7, 0, 2}.
    for (int i = 0; i < n; ++i) path[i] = reversed[n - 1 - i];
    return n;
}

}  // namespace

bool HierarchyBefore(const Transform* a, const Transform* b) {
    std::array<int, 64> pa{}, pb{};
    int na = HierarchyPath(a, pa), nb = HierarchyPath(b, pb);
    // The first level that differs decides: {7, 0, 2} comes before {7, 1}, however deep either
    // goes.
    for (int i = 0; i < na && i < nb; ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i];
    return na < nb;  // a parent comes before its children
}

void Canvas::Awake() {
    auto& list = CanvasRegistry();
    // A second entry would make GetDrawOrder return the canvas twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDestroy() {
    auto& list = CanvasRegistry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Canvas*>& Canvas::all() { return CanvasRegistry(); }

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Keeps climbing after a match, so the topmost enabled canvas wins, not the nearest.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    // The canvas found is a root itself, so the recursion goes one level only.
    if (!isRootCanvas()) {
        // Nested canvases use their root's scale.
        for (Transform* p = transform()->parent(); p; p = p->parent())
            if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas())
                return c->scaleFactor();
    }
    if (renderMode == RenderMode::WorldSpace) return 1;
    if (auto* s = gameObject()->GetComponent<CanvasScaler>(); s && s->enabled()) {
        Rect r = pixelRect();
        return s->ComputeScale({r.width, r.height});
    }
    return scaleFactor_;
}

Rect Canvas::pixelRect() const {
    if (renderMode == RenderMode::WorldSpace) {
        Vector2 s = transform()->sizeDelta();
        // Centred on the origin: a sizeDelta of 200 x 100 gives {-100, -50, 200, 100}.
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    // Without a camera the canvas falls back to the whole display.
    if (renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = worldCamera.get()) return cam->pixelRect();
    return {0, 0, static_cast<float>(Display::width()), static_cast<float>(Display::height())};
}

Vector2 Canvas::size() const {
    Rect r = pixelRect();
    if (renderMode == RenderMode::WorldSpace) return {r.width, r.height};
    float s = scaleFactor();
    return {r.width / s, r.height / s};
}

void Canvas::GetDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : CanvasRegistry()) {
        if (!ActiveCanvas(c) || !c->isSortRoot()) continue;
        out.push_back(c);
    }
    // The list is in wake order, which says nothing about drawing, so equal sorting orders are
    // settled by the hierarchy.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return HierarchyBefore(a->transform(), b->transform());
    });
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
        case ScaleMode::ConstantPhysicalSize:
            // Canvas::size divides by the scale, so zero or a negative value becomes 1.
            return scaleFactor > 0 ? scaleFactor : 1;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // The ratios must be positive and finite for the divisions and log2 below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // A 1600 x 600 screen against 800 x 600 gives sx 2 and sy 1: Expand picks 1, Shrink picks 2,
    // and an even match gives about 1.41.
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blend in log space so that doubling and halving weigh the same.
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With sx 2, sy 0.5 and m 0.5 the logs cancel and the scale is 1, where a plain average would
    // give 1.25.
    return std::pow(2.f, std::log2(sx) * (1 - m) + std::log2(sy) * m);
}

GroupState GetGroupState(const Transform* t) {
    GroupState s;
    for (const Transform* p = t; p; p = p->parent()) {
        auto* g = p->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, its ignoreParentGroups included.
        if (!g || !g->enabled()) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Tested after combining, so this group's own values still count: alpha 0.5 under a
        // parent's 0.5 gives 0.25, or 0.5 when the parent is ignored.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace engine
