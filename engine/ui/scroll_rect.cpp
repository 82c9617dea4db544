/*
 * Implements a scrollbar and the scroll area it can drive. Pointer input on a bar changes its
 * value, whose event moves the content through SetNormalized; drags and wheel input on the area
 * move the content directly, and SyncScrollbars then writes the new position back to the bars.
 * Content and viewport are measured afresh in the viewport's local space each time, so the
 * content's position itself is the state that counts.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
float GetAxis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// --- Scrollbar ---------------------------------------------------------------------------

void Scrollbar::Set(float v, bool notify) {
    // NaN would pass through clamp unchanged, so it is replaced first.
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, 0.f, 1.f);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1: 0.6 becomes round(2.4) / 4 = 0.5. Needing more
    // than one step also avoids a division by zero.
    if (steps_ > 1) v = std::round(v * (steps_ - 1)) / (steps_ - 1);
    // An unchanged value raises no event, which helps keep a bar and its listeners from answering
    // each other endlessly.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::isfinite(s) ? std::clamp(s, 0.f, 1.f) : 0.f;
    UpdateVisuals();
}

// Places the handle by anchors alone, so it follows the track's size: size 0.25 at value 1 spans
// 0.75 to 1 along the axis. Across the axis it stretches over the full track.
void Scrollbar::UpdateVisuals() {
    Transform* handle = handleRect.get();
    if (!handle) return;
    RectTransform* rt = RectTransform::Ensure(handle);
    int axis = horizontal() ? 0 : 1;
    float v = reversed() ? 1 - value_ : value_;
    float start = (1 - size_) * v;
    Vector2 mn{0, 0}, mx{1, 1};
    AxisOf(mn, axis) = start;
    AxisOf(mx, axis) = start + size_;
    rt->anchorMin = mn;
    rt->anchorMax = mx;
}

void Scrollbar::FromPointer(const PointerEventData& e) {
    const Transform* track = transform();
    // The handle's anchors are relative to its parent, so the pointer has to be measured there
    // too. Without a handle the bar's own rect serves.
    if (Transform* h = handleRect.get(); h && h->parent()) track = h->parent();
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(track, e.position, nullptr, local)) return;
    Rect r = LocalRect(track);
    int axis = horizontal() ? 0 : 1;
    float length = axis == 0 ? r.width : r.height;
    float start = axis == 0 ? r.x : r.y;
    float travel = length * (1 - size_);
    // A handle as long as its track has nowhere to go, and the division below needs a positive
    // travel.
    if (travel <= 0) return;
    // Taking off half the handle puts its centre under the pointer: track 200 long from -100, size
    // 0.2, pointer at 0 gives (100 - 20) / 160 = 0.5.
    float n = (GetAxis(local, axis) - start - length * size_ * 0.5f) / travel;
    n = std::clamp(n, 0.f, 1.f);
    SetValue(reversed() ? 1 - n : n);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable()) FromPointer(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) FromPointer(e);
}

void Scrollbar::OnMove(AxisEventData& e) {
    bool alongAxis = horizontal() ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                                  : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
    // Moves across the bar, and all moves under explicit navigation, go to the base class instead
    // of changing the value.
    if (!alongAxis || !IsInteractable() || navigation.mode == NavigationMode::Explicit) {
        Selectable::OnMove(e);
        return;
    }
    bool increase = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
    if (reversed()) increase = !increase;
    // Moves by exactly one stop when there are steps, 0.25 with five of them, and by a tenth
    // otherwise.
    float step = steps_ > 1 ? 1.f / (steps_ - 1) : 0.1f;
    SetValue(value_ + (increase ? step : -step));
}

// --- ScrollRect --------------------------------------------------------------------------

Rect ScrollRect::ViewBounds() const { return LocalRect(viewRect()); }

Rect ScrollRect::ContentBounds() const {
    const Transform* c = content.get();
    if (!c) return {};
    Rect r = LocalRect(c);
    // Content corners into the viewport's space through the canvas.
    Affine2 toView = LocalToCanvas(viewRect()).Inverse() * LocalToCanvas(c);
    Vector2 p[4] = {toView.Apply({r.xMin(), r.yMin()}), toView.Apply({r.xMin(), r.yMax()}),
                    toView.Apply({r.xMax(), r.yMax()}), toView.Apply({r.xMax(), r.yMin()})};
    // Rotation or a negative scale can put any corner lowest, so the box is taken over all four.
    Vector2 mn = Vector2::Min(Vector2::Min(p[0], p[1]), Vector2::Min(p[2], p[3]));
    Vector2 mx = Vector2::Max(Vector2::Max(p[0], p[1]), Vector2::Max(p[2], p[3]));
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

// 0 means the content's left or bottom edge meets the viewport's, 1 the opposite edges. Content
// 500 against a view of 200, starting 150 before it, gives 150 / 300 = 0.5.
float ScrollRect::NormalizedPosition(int axis) const {
    Rect cb = ContentBounds(), vb = ViewBounds();
    float cSize = axis == 0 ? cb.width : cb.height, vSize = axis == 0 ? vb.width : vb.height;
    float cMin = axis == 0 ? cb.x : cb.y, vMin = axis == 0 ? vb.x : vb.y;
    float hidden = cSize - vSize;
    // Content that fits has no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0) return (vMin > cMin) ? 1.f : 0.f;
    return (vMin - cMin) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    if (!content || !std::isfinite(value)) return;
    Rect cb = ContentBounds(), vb = ViewBounds();
    float cSize = axis == 0 ? cb.width : cb.height, vSize = axis == 0 ? vb.width : vb.height;
    float cMin = axis == 0 ? cb.x : cb.y, vMin = axis == 0 ? vb.x : vb.y;
    float hidden = cSize - vSize;
    // The reverse of NormalizedPosition: 0.5 with 300 hidden puts the content's start 150 before
    // the viewport's.
    float target = vMin - value * hidden;
    Vector2 delta;
    AxisOf(delta, axis) = target - cMin;
    // Tiny differences are dropped, so a position that is already right raises no event.
    if (std::fabs(GetAxis(delta, axis)) < 1e-4f) return;
    MoveContent(delta, false);
    SyncScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(Vector2 delta, bool clamp) {
    Transform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (clamp && movementType != MovementType::Unrestricted) {
        Rect cb = ContentBounds(), vb = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            float cMin = axis == 0 ? cb.x : cb.y, cSize = axis == 0 ? cb.width : cb.height;
            float vMin = axis == 0 ? vb.x : vb.y, vSize = axis == 0 ? vb.width : vb.height;
            // Content 500 in a view of 200 starting at 0 may start between -300 and 0; content of
            // 100 between 0 and 100. The min and max keep lo below hi, as std::clamp requires.
            float lo = std::min(vMin + vSize - cSize, vMin), hi = std::max(vMin + vSize - cSize, vMin);
            float next = std::clamp(cMin + GetAxis(delta, axis), lo, hi);
            AxisOf(delta, axis) = next - cMin;
        }
    }
    // Viewport space -> the content parent's space.
    Affine2 viewToCanvas = LocalToCanvas(viewRect());
    Affine2 parentToCanvas = c->parent() ? LocalToCanvas(c->parent()) : Affine2{};
    // delta is a difference, not a point, so only rotation and scale apply. Canvas space is the
    // common ground between the viewport and the content's parent.
    Vector2 d = parentToCanvas.Inverse().ApplyVector(viewToCanvas.ApplyVector(delta));
    c->SetAnchoredPosition(c->anchoredPosition() + d);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !content) return;
    Vector2 local;
    // The viewport's space is used because it stays put while the content moves. If the point
    // cannot be mapped, no drag begins.
    if (!ScreenPointToLocalPointInRectangle(viewRect(), e.position, nullptr, local)) return;
    dragStartPointer_ = local;
    Rect cb = ContentBounds();
    dragStartContent_ = {cb.x, cb.y};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(viewRect(), e.position, nullptr, local)) return;
    Rect cb = ContentBounds();
    // Measured from the drag's start, not the last event, so movement lost to clamping does not
    // add up: the grabbed spot meets the pointer again on the way back.
    Vector2 want = dragStartContent_ + (local - dragStartPointer_);
    MoveContent(want - Vector2{cb.x, cb.y}, true);
    SyncScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    Vector2 d = e.scrollDelta * scrollSensitivity;
    // A vertical-only area also accepts sideways wheel input when there is no vertical part.
    if (vertical && !horizontal && d.y == 0) d.y = d.x;
    MoveContent({-d.x, -d.y}, true);
    SyncScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SyncScrollbars() {
    Rect cb = ContentBounds(), vb = ViewBounds();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // The handle shows the visible share: a view of 200 over content of 500 gives 0.4. Empty
        // content gets a full handle instead of a division by zero.
        h->SetSize(cb.width > 0 ? std::clamp(vb.width / cb.width, 0.f, 1.f) : 1.f);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->SetSize(cb.height > 0 ? std::clamp(vb.height / cb.height, 0.f, 1.f) : 1.f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::Listen() {
    // Drops earlier subscriptions first, so calling this again cannot register a listener twice.
    Unlisten();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        hToken_ = h->onValueChanged.AddListener([this](float v) { SetHorizontalNormalizedPosition(v); });
        // Remembers which bar holds the token, as the public field may point to another bar by the
        // time Unlisten runs. The lambda captures this, so it must not outlast the object.
        hListened_ = h;
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        vToken_ = v->onValueChanged.AddListener([this](float value) { SetVerticalNormalizedPosition(value); });
        vListened_ = v;
    }
}

void ScrollRect::Unlisten() {
    if (Scrollbar* h = hListened_.get()) h->onValueChanged.RemoveListener(hToken_);
    if (Scrollbar* v = vListened_.get()) v->onValueChanged.RemoveListener(vToken_);
    hListened_ = nullptr;
    vListened_ = nullptr;
}

void ScrollRect::OnEnable() { Listen(); }
void ScrollRect::OnDisable() { Unlisten(); }

void ScrollRect::LateUpdate() {
    // Scrollbars assigned or swapped at run time get listened to here.
    if (hListened_.get() != horizontalScrollbar.get() || vListened_.get() != verticalScrollbar.get()) Listen();
    // Runs every frame so that the bars also follow content moved or resized by other code.
    SyncScrollbars();
}

}  // namespace engine
