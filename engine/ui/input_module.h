#pragma once
// Input modules turn device input into UI events. The event system runs the first enabled
// one; the game enables one per device (keyboard, two pad families).
//
// The pointer part follows the usual rules: a press goes to the nearest object up the
// hierarchy that takes presses (or clicks); the release goes to the same object, and a
// click follows when the pointer is released over that object; a drag starts once the
// pointer has moved past the drag threshold; enter and exit follow the hovered chain.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/event_data.h"

namespace engine {

class EventSystem;

class BaseInputModule : public Behaviour {
public:
    virtual void Process(EventSystem& eventSystem) = 0;
    // Enabled modules on active objects, in creation order.
    static const std::vector<BaseInputModule*>& all();

    void Awake() override;
    void OnDestroy() override;
};

class PointerInputModule : public BaseInputModule {
public:
    // The state kept for a pointer (-1 the mouse, else a finger id); null when unknown.
    const PointerEventData* pointerData(int pointerId) const;

protected:
    void ProcessPointers(EventSystem& es);

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;
        bool seen = false;
    };
    Pointer& Get(int id, bool& created);
    void ProcessPointer(EventSystem& es, Pointer& p, Vector2 position, bool pressed, bool released, bool isTouch);
    void Press(EventSystem& es, Pointer& p, GameObject* over);
    void Release(Pointer& p, GameObject* over, bool isTouch);
    void Drag(EventSystem& es, Pointer& p);
    void ExitAndEnter(Pointer& p, GameObject* newEnter);

    std::vector<Pointer> pointers_;
    std::vector<RaycastResult> hits_;
};

class StandaloneInputModule : public PointerInputModule {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float inputActionsPerSecond = 10;
    float repeatDelay = 0.5f;

    void Process(EventSystem& es) override;

    template <class V> void Fields(V& v) {
        v("horizontalAxis", horizontalAxis);
        v("verticalAxis", verticalAxis);
        v("submitButton", submitButton);
        v("cancelButton", cancelButton);
        v("inputActionsPerSecond", inputActionsPerSecond);
        v("repeatDelay", repeatDelay);
    }

private:
    void Navigate(EventSystem& es);
    MoveDirection lastDir_ = MoveDirection::None;
    int consecutive_ = 0;
    float previousAction_ = 0;
};

}  // namespace engine
