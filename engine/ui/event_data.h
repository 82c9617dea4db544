#pragma once
// What the event system hands to handlers: the pointer's state, a navigation move, or just
// the event system itself.
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine {

class EventSystem;

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object that was hit
    int sortingOrder = 0;        // of its canvas
    int depth = 0;               // drawing order inside the canvas (higher is on top)
    Vector2 screenPosition;
    bool isValid() const { return gameObject.get() != nullptr; }
};

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData : BaseEventData {
    int pointerId = -1;          // -1 the mouse, else the touch's finger id
    PointerButton button = PointerButton::Left;
    Vector2 position;            // screen pixels from the bottom left
    Vector2 delta;               // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;         // wheel movement this frame
    float clickTime = 0;         // unscaled seconds of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    Ref<GameObject> pointerEnter;     // the object the pointer is over (its enter handler)
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object under the press, handler or not
    Ref<GameObject> pointerDrag;      // the object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

struct AxisEventData : BaseEventData {
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
