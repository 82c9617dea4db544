/*
 * Keeps a number between two limits in step with a fill and a handle, which are placed purely by
 * their anchors. Pointer input becomes a fraction of the track and then a value; moves along the
 * slider's axis step the value, and other moves go to Selectable for navigation.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp, and infinity would jump to a limit; both become min_.
    if (!std::isfinite(v)) v = min_;
    // The limits may be given in reverse, but std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value neither moves the visuals nor fires the event.
    if (v == value_) return;
    value_ = v;
    // Placed before the event, so listeners see the handle in its new position.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0;
    // Reversed limits work too: min 10, max 0 and value 7 give -3 / -10 = 0.3.
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    if (Transform* fill = fillRect.get()) {
        RectTransform* rt = RectTransform::Ensure(fill);
        Vector2 mn{0, 0}, mx{1, 1};
        // At n = 0.3 the fill spans 0..0.3 of the axis, or 0.7..1 when reversed.
        if (reversed()) (axis == 0 ? mn.x : mn.y) = 1 - n;
        else (axis == 0 ? mx.x : mx.y) = n;
        rt->anchorMin = mn;
        rt->anchorMax = mx;
    }
    if (Transform* handle = handleRect.get()) {
        RectTransform* rt = RectTransform::Ensure(handle);
        // Both anchors meet at this point along the axis, while the handle spans the full cross
        // axis.
        float at = reversed() ? 1 - n : n;
        Vector2 mn{0, 0}, mx{1, 1};
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        rt->anchorMin = mn;
        rt->anchorMax = mx;
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    // Along the handle's parent when there is a handle (its travel), else this rect.
    const Transform* track = transform();
    if (Transform* h = handleRect.get(); h && h->parent()) track = h->parent();
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(track, e.position, nullptr, local)) return;
    Rect r = LocalRect(track);
    // Subtracting the rect's origin makes the position relative to its edge: x -100, width 200 and
    // local.x 50 give 0.75. An empty track gives 0.
    float n = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                           : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    n = std::clamp(n, 0.f, 1.f);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable()) FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) FromPointer(e);
}

void Slider::OnMove(AxisEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    // Without whole numbers a step is a tenth of the range: 0.5 for 0..5.
    float step = wholeNumbers ? 1.f : (max_ - min_) * 0.1f;
    bool alongAxis = horizontal() ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                                  : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
    // Along its own axis a move changes the value, unless navigation links that way.
    if (alongAxis && navigation.mode != NavigationMode::Explicit) {
        bool increase = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
        // On a reversed horizontal slider, Left raises the value.
        if (reversed()) increase = !increase;
        SetValue(value_ + (increase ? step : -step));
        return;
    }
    Selectable::OnMove(e);
}

}  // namespace engine
