/*
 * Works out where a UI object lies in its parent, on its canvas and on screen. Place climbs from
 * the object to its topmost enabled canvas, then comes back down, composing one matrix and one
 * rect per level; the rect, size, corner and hit-test helpers read their answers from that result.
 * Points then pass between canvas space and pixels through CanvasToScreen and ScreenToCanvas,
 * which undo each other. No result is cached, so each query walks the hierarchy again.
 */
#include "engine/ui/rect_transform.h"

#include <array>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

struct Placement {
    Rect rect;        // local rect around the pivot
    Affine2 toCanvas; // local -> canvas space
    Canvas* canvas = nullptr;
};

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// A disabled canvas counts as no canvas, so lookups carry on to the ancestors above it.
Canvas* EnabledCanvas(const Transform* t) {
    auto* c = t->gameObject()->GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

// Puts the pivot at the origin: size 200 x 100 with pivot (0, 0.5) spans x 0 to 200 and y -50 to
// 50.
Rect RectAround(Vector2 size, Vector2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

// A NaN or infinite angle would spread through the matrix product to every descendant, so it
// counts as no rotation.
float ZRotation(const Transform* t) {
    float z = t->localRotation().eulerAngles().z;
    return std::isfinite(z) ? z : 0.f;
}

// Walks from the root canvas (or the root object) down to t: one pass, no recursion.
Placement Place(const Transform* t) {
    // Holds t at index 0 and its ancestors after it, without a heap allocation. At most 64 levels
    // are looked at; t must not be null, or chain would be indexed at -1.
    std::array<const Transform*, 64> chain{};
    int n = 0, rootIndex = -1;
    for (const Transform* p = t; p && n < 64; p = p->parent()) {
        chain[n] = p;
        // No break here: later hits overwrite earlier ones, so the topmost canvas wins and nested
        // canvases are laid out like ordinary rects.
        if (EnabledCanvas(p)) rootIndex = n;
        ++n;
    }
    Placement pl;
    int start = rootIndex >= 0 ? rootIndex : n - 1;
    const Transform* top = chain[start];
    if (rootIndex >= 0) {
        pl.canvas = EnabledCanvas(top);
        // Screen canvases are centred on their area; a world canvas turns about its pivot.
        Vector2 pivot = pl.canvas->renderMode == RenderMode::WorldSpace ? GetRectLayout(top).pivot : Vector2{0.5f, 0.5f};
        pl.rect = RectAround(pl.canvas->size(), pivot);
        // Canvas space is the root canvas's own local space, hence the identity. A world canvas's
        // position, rotation and scale come in later, in CanvasToScreen.
        pl.toCanvas = Affine2{};
    } else {
        // No canvas: the top object's rect is its sizeDelta, placed in the world plane.
        RectLayout l = GetRectLayout(top);
        pl.rect = RectAround(top->sizeDelta(), l.pivot);
        Vector3 pos = top->position(), scale = top->lossyScale();
        pl.toCanvas = Affine2::TRS({pos.x, pos.y}, top->eulerAngles().z, {scale.x, scale.y});
    }
    // On entry pl describes the parent of chain[i], on exit chain[i] itself. When t is the top,
    // the loop does not run.
    for (int i = start - 1; i >= 0; --i) {
        const Transform* c = chain[i];
        RectLayout l = GetRectLayout(c);
        Rect parent = pl.rect;
        Vector2 psize{parent.width, parent.height};
        // Anchors 0 to 1 in a parent 400 wide with sizeDelta.x -20 give 380. Scale is left out of
        // the size and goes into the matrix only.
        Vector2 size = Vector2::Scale(l.anchorMax - l.anchorMin, psize) + c->sizeDelta();
        // parent.x and parent.y are offsets from the parent's pivot, so the result is in the
        // parent's local space: a centred parent 400 wide starts at -200, and full-stretch anchors
        // with pivot 0.5 land on 0.
        Vector2 anchorRef = Vector2{parent.x, parent.y} + Vector2::Scale(psize, Lerp(l.anchorMin, l.anchorMax, l.pivot));
        Vector2 pivotPos = anchorRef + c->anchoredPosition();
        Vector3 s = c->localScale();
        // Multiplied on the right so that a point goes through the child's transform first and its
        // ancestors' after.
        pl.toCanvas = pl.toCanvas * Affine2::TRS(pivotPos, ZRotation(c), {s.x, s.y});
        pl.rect = RectAround(size, l.pivot);
    }
    return pl;
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const { return transform()->anchoredPosition(); }
void RectTransform::SetAnchoredPosition(Vector2 p) { transform()->SetAnchoredPosition(p); }
Vector2 RectTransform::sizeDelta() const { return transform()->sizeDelta(); }
void RectTransform::SetSizeDelta(Vector2 s) { transform()->SetSizeDelta(s); }
Rect RectTransform::rect() const { return LocalRect(transform()); }

// Solves Place's size formula for sizeDelta: anchors 0 to 1 in a parent 400 wide and a wanted
// width of 300 give -100. The other axis keeps its value.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect(transform());
    Vector2 sd = sizeDelta();
    if (axis == Axis::Horizontal)
        sd.x = size - (anchorMax.x - anchorMin.x) * parent.width;
    else
        sd.y = size - (anchorMax.y - anchorMin.y) * parent.height;
    SetSizeDelta(sd);
}

void RectTransform::Awake() { gameObject()->SetUIRect(true); }

RectTransform* RectTransform::Ensure(Transform* t) {
    if (auto* r = t->gameObject()->GetComponent<RectTransform>()) return r;
    return t->gameObject()->AddComponent<RectTransform>();
}

// Only reads, unlike Ensure: asking for a layout must not add components to objects.
RectLayout GetRectLayout(const Transform* t) {
    RectLayout l;
    if (auto* r = t->gameObject()->GetComponent<RectTransform>()) {
        l.anchorMin = r->anchorMin;
        l.anchorMax = r->anchorMax;
        l.pivot = r->pivot;
    }
    return l;
}

Rect LocalRect(const Transform* t) { return Place(t).rect; }

// An enabled canvas nested under another falls through to its parent's rect, like any child. An
// object with neither parent nor root canvas gets an empty rect.
Rect ParentRect(const Transform* t) {
    if (!t->parent() || EnabledCanvas(t)) {
        // A canvas root is not laid out in anything; nor is a lone root object.
        if (auto* c = EnabledCanvas(t); c && c->isRootCanvas()) {
            Vector2 s = c->size();
            return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
        }
        if (!t->parent()) return {};
    }
    return LocalRect(t->parent());
}

Vector2 RectSize(const Transform* t) {
    Rect r = LocalRect(t);
    return {r.width, r.height};
}
float RectWidth(const Transform* t) { return LocalRect(t).width; }
float RectHeight(const Transform* t) { return LocalRect(t).height; }

// Same sum as pivotPos in Place. The object's own rotation and scale turn around the pivot, so
// they do not move it.
Vector2 PivotInParent(const Transform* t) {
    RectLayout l = GetRectLayout(t);
    Rect parent = ParentRect(t);
    Vector2 psize{parent.width, parent.height};
    return Vector2{parent.x, parent.y} + Vector2::Scale(psize, Lerp(l.anchorMin, l.anchorMax, l.pivot)) +
           t->anchoredPosition();
}

Canvas* RootCanvasOf(const Transform* t) {
    Canvas* root = nullptr;
    for (const Transform* p = t; p; p = p->parent())
        if (auto* c = EnabledCanvas(p)) root = c;
    return root;
}

Affine2 LocalToCanvas(const Transform* t) { return Place(t).toCanvas; }

const Camera* CanvasCamera(const Canvas* canvas) {
    if (!canvas) return Camera::main();
    switch (canvas->renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return canvas->worldCamera.get();
        case RenderMode::WorldSpace: return canvas->worldCamera ? canvas->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

// A camera passed in wins over the canvas's own, and only world canvases or a null canvas use one.
// On false, screen is left as it was.
bool CanvasToScreen(const Canvas* canvas, Vector2 p, const Camera* camera, Vector2& screen) {
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace) {
        const Camera* cam = camera ? camera : CanvasCamera(canvas);
        if (!cam) return false;
        Vector3 world = canvas ? canvas->transform()->TransformPoint({p.x, p.y, 0}) : Vector3{p.x, p.y, 0};
        Vector3 s = cam->WorldToScreenPoint(world);
        // A perspective projection would mirror points behind the camera onto the screen.
        if (!cam->orthographic && s.z <= 0) return false;
        screen = {s.x, s.y};
        return true;
    }
    Rect r = canvas->pixelRect();
    float scale = canvas->scaleFactor();
    // With a 1920 x 1080 pixel rect at the origin and scale 2, point (100, -50) lands on (960 +
    // 200, 540 - 100) = (1160, 440).
    screen = Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f} + p * scale;
    return true;
}

bool ScreenToCanvas(const Canvas* canvas, Vector2 screen, const Camera* camera, Vector2& p) {
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace) {
        const Camera* cam = camera ? camera : CanvasCamera(canvas);
        if (!cam) return false;
        Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
        Vector3 origin = canvas ? canvas->transform()->position() : Vector3{};
        Vector3 normal = canvas ? canvas->transform()->forward() : Vector3{0, 0, 1};
        float denom = Vector3::Dot(ray.direction, normal);
        // The ray runs almost parallel to the canvas plane, and the division below would blow up.
        if (std::fabs(denom) < 1e-6f) return false;
        float dist = Vector3::Dot(origin - ray.origin, normal) / denom;
        Vector3 hit = ray.GetPoint(dist);
        if (canvas) hit = canvas->transform()->InverseTransformPoint(hit);
        p = {hit.x, hit.y};
        return true;
    }
    Rect r = canvas->pixelRect();
    float scale = canvas->scaleFactor();
    p = (screen - Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}) / scale;
    return true;
}

bool GetScreenCorners(const Transform* t, Vector2 out[4]) { return LocalRectToScreen(t, LocalRect(t), out); }

// Stops at the first corner that cannot be mapped, so on false out may be partly filled.
bool LocalRectToScreen(const Transform* t, const Rect& r, Vector2 out[4]) {
    Placement pl = Place(t);
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i)
        if (!CanvasToScreen(pl.canvas, pl.toCanvas.Apply(local[i]), nullptr, out[i])) return false;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screen, const Camera* camera, Vector2& local) {
    Placement pl = Place(rect);
    Vector2 cp;
    // A zero scale anywhere in the chain makes the determinant 0, and the matrix has no inverse.
    if (std::fabs(pl.toCanvas.determinant()) < 1e-12f) return false;  // scaled to nothing
    if (!ScreenToCanvas(pl.canvas, screen, camera, cp)) return false;
    local = pl.toCanvas.Inverse().Apply(cp);
    return true;
}

bool RectContains(const Transform* rect, Vector2 localPoint) {
    Rect r = LocalRect(rect);
    return localPoint.x >= r.xMin() && localPoint.x <= r.xMax() && localPoint.y >= r.yMin() && localPoint.y <= r.yMax();
}

// Repeats the mapping and the edge test inline so that a single Place serves both. Edges count as
// inside.
bool RectangleContainsScreenPoint(const Transform* rect, Vector2 screen, const Camera* camera) {
    Placement pl = Place(rect);
    Vector2 cp;
    if (std::fabs(pl.toCanvas.determinant()) < 1e-12f) return false;
    if (!ScreenToCanvas(pl.canvas, screen, camera, cp)) return false;
    Vector2 l = pl.toCanvas.Inverse().Apply(cp);
    const Rect& r = pl.rect;
    return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

}  // namespace engine
