#pragma once
// MobileJoystick: the floating swipe stick of the touch canvas. Its base jumps under a finger
// that starts a touch; from then on the finger's displacement from a moving anchor becomes
// directions. More than minDelta (50 screen pixels) from the anchor reports the dominant
// direction in every step (both, vertical first, while the touch layer allows several); a
// finger that turns back by more than minDelta re-anchors where it is. One pointer record per
// finger, so a second finger leaves the first one's stick alone.
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "game/input/input_direction.h"

namespace tavlin {

class MobileInput;

class MobileJoystick : public engine::Behaviour {
public:
    struct TouchPointer {
        int id = 0;                         // finger id; 0 for the mouse
        engine::Vector3 currentPosition;
        engine::Vector3 startPosition;      // the anchor, screen pixels
        engine::Vector3 previousPosition;   // the last sample, screen pixels
    };

    // Every direction the stick reports.
    engine::Event<InputDirection> InputAxisEvent;

    engine::Ref<MobileInput> mobileInput;
    engine::Ref<engine::Camera> inputCamera;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Transform> pointer;      // the knob
    engine::Ref<engine::Transform> pointerRoot;  // the base
    float pointerRadius = 0;                     // canvas units
    engine::Ref<engine::EventTrigger> eventTrigger;
    bool touchInArea = false;
    engine::Vector3 deltaMove;
    std::vector<TouchPointer> touchPointers;
    float minDelta = 50;

    // The base under the finger and a new pointer record anchored there. A record this finger
    // still had (its end went unseen) is replaced, so an old anchor never steers.
    void SetPointerRootPosition(engine::Vector2 touchPosition, int id);
    void UpdatePointer(engine::Vector2 currentPosition, int id);
    // The knob back to the centre; the finger's record dropped.
    void ResetPointer(int id);
    // The record found by the last update; null when none had its id.
    const TouchPointer* currentPointer() const;

    // The knob's direction: vertical when |y| > |x|; Center within half the radius.
    void HandlePointerDirection();
    // endPoint when within 1 unit of midPoint, else the point pointerRadius from midPoint
    // towards it.
    engine::Vector3 GetConstrainedPosition(engine::Vector3 midPoint, engine::Vector3 endPoint) const;

    template <class V> void Fields(V& v) {
        v("mobileInput", mobileInput);
        v("inputCamera", inputCamera);
        v("canvasScaler", canvasScaler);
        v("pointer", pointer);
        v("pointerRoot", pointerRoot);
        v("eventTrigger", eventTrigger);
        v("minDelta", minDelta);
    }

    void Awake() override;
    // The radius and the stick area's enter and exit, once the references are in place.
    void Start() override;

private:
    TouchPointer* Find(int id);

    int currentPointerId_ = -1;
    bool hasCurrentPointer_ = false;
};

}  // namespace tavlin
