#pragma once
// ScrollRect: moves a content rect inside a viewport by dragging, wheel or scrollbars.
// Normalized positions run 0..1: vertical 1 shows the top of the content, 0 its bottom;
// horizontal 0 shows its left edge. Scrollbar: a handle along a track with a value 0..1.
#include "engine/math/rect.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    UiEvent<float> onValueChanged;
    Direction direction = Direction::BottomToTop;
    Ref<Transform> handleRect;

    float value() const { return value_; }
    // Clamped to 0..1 and snapped to the steps when there are some.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int n) { steps_ = n < 0 ? 0 : n; Set(value_, false); }

    void OnDrag(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnMove(AxisEventData& e) override;

    template <class V> void Fields(V& v) {
        Selectable::Fields(v);
        v("direction", direction);
        v("value", value_);
        v("size", size_);
        v("numberOfSteps", steps_);
        v("handleRect", handleRect);
    }

private:
    void Set(float v, bool notify);
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
};

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler, public IInitializePotentialDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<Transform> content;
    Ref<Transform> viewport;  // null: this rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p) {
        SetHorizontalNormalizedPosition(p.x);
        SetVerticalNormalizedPosition(p.y);
    }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    // Scrolled to the top (vertical position 1).
    void ScrollToTop() { SetVerticalNormalizedPosition(1); }
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    // The content's box in the viewport's local space, and the viewport's own rect.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Unlisten(); }
    void LateUpdate() override;

    template <class V> void Fields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("scrollSensitivity", scrollSensitivity);
        v("horizontalScrollbar", horizontalScrollbar);
        v("verticalScrollbar", verticalScrollbar);
    }

private:
    const Transform* viewRect() const { return viewport ? viewport.get() : transform(); }
    float NormalizedPosition(int axis) const;
    void SetNormalized(int axis, float value);
    // Moves the content by a delta in viewport space (clamped when the movement type says so).
    void MoveContent(Vector2 delta, bool clamp);
    void SyncScrollbars();
    void Listen();
    void Unlisten();
    Vector2 velocity_;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    bool dragging_ = false;
    int hToken_ = 0, vToken_ = 0;
    Ref<Scrollbar> hListened_, vListened_;
};

}  // namespace engine
