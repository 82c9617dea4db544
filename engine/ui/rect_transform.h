#pragma once
// UI rectangles. Every object of a canvas is a rect: its Transform holds the anchored
// position (the local position's x and y) and sizeDelta; a RectTransform component adds
// the anchors and the pivot. An object without one counts as anchors and pivot at the
// centre (0.5, 0.5), where the size is just sizeDelta.
//
//   size          = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot place   = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//                   + anchoredPosition      (in the parent's local space, around its pivot)
//   local rect    = (-pivot * size, size)
//
// Rotation (about z) and scale of the Transform apply around the pivot. Scene files add
// {"type": "RectTransform", "fields": {"anchorMin": ..., "anchorMax": ..., "pivot": ...}}.
// Note: Transform::position() of a UI object does not include the anchor offset; use these
// helpers to know where a rect is on screen.
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/ui/affine2.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const;
    void SetSizeDelta(Vector2 s);
    Rect rect() const;

    enum class Axis { Horizontal = 0, Vertical = 1 };
    // Sets the size along one axis, keeping the anchors (sizeDelta takes the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The object's RectTransform, added when it has none.
    static RectTransform* Ensure(Transform* t);
    // Marks the object as a UI rect (saved without a transform record).
    void Awake() override;

    template <class V> void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
    }
};

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
};

// Anchors and pivot of any transform (the defaults without a RectTransform).
RectLayout GetRectLayout(const Transform* t);
// The rect of the parent space the transform is laid out in (a canvas root's screen area).
Rect ParentRect(const Transform* t);
// The transform's own rect, around its pivot.
Rect LocalRect(const Transform* t);
Vector2 RectSize(const Transform* t);
float RectWidth(const Transform* t);
float RectHeight(const Transform* t);
// Where the pivot sits in the parent's local space.
Vector2 PivotInParent(const Transform* t);

// The root canvas a UI object is drawn by (null outside any canvas).
Canvas* RootCanvasOf(const Transform* t);
// Local space -> canvas space (the root canvas rect, around its centre). Outside a canvas:
// the chain up to the root object.
Affine2 LocalToCanvas(const Transform* t);
// Canvas space -> screen pixels (bottom left, y up) and back; false when the point
// cannot be mapped (a world canvas seen edge-on, no camera).
bool CanvasToScreen(const Canvas* canvas, Vector2 canvasPoint, const Camera* camera, Vector2& screen);
bool ScreenToCanvas(const Canvas* canvas, Vector2 screen, const Camera* camera, Vector2& canvasPoint);
// The camera that maps a canvas (its render camera, or the main camera for a world canvas;
// null for an overlay canvas).
const Camera* CanvasCamera(const Canvas* canvas);

// The four corners on screen: bottom left, top left, top right, bottom right.
bool GetScreenCorners(const Transform* t, Vector2 out[4]);
// The same for any rect in the transform's local space.
bool LocalRectToScreen(const Transform* t, const Rect& local, Vector2 out[4]);
// The screen point in the rect's local space (around its pivot). The camera is the canvas's
// unless given; false when the point cannot be mapped.
bool ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screen, const Camera* camera, Vector2& local);
bool RectangleContainsScreenPoint(const Transform* rect, Vector2 screen, const Camera* camera = nullptr);
// Whether a local point lies inside the rect.
bool RectContains(const Transform* rect, Vector2 localPoint);

}  // namespace engine
