#pragma once
// Slider: a value between minValue and maxValue (0..1 unless set), moved by dragging
// along its rect or by navigation along its direction.
#include "engine/object/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    UiEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Ref<Transform> fillRect;    // stretched from the start to the value
    Ref<Transform> handleRect;  // placed at the value

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v) { min_ = v; Set(value_, false); }
    void SetMaxValue(float v) { max_ = v; Set(value_, false); }
    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); listeners hear a real change only.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnMove(AxisEventData& e) override;

    template <class V> void Fields(V& v) {
        Selectable::Fields(v);
        v("direction", direction);
        v("minValue", min_);
        v("maxValue", max_);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
    }

private:
    void Set(float v, bool notify);
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace engine
