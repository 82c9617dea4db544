#pragma once
// EventSystem: the selected UI object, navigation and pointer events. Each frame (in the
// input phase, after the devices) the first enabled input module processes the pointer,
// touches and navigation axes. `current()` is the event system enabled last.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/event_data.h"

namespace engine {

class BaseInputModule;

class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    Ref<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;
    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselect calls to the old object's handlers, select calls to the new one's.
    void SetSelectedGameObject(GameObject* object);
    bool alreadySelecting() const { return selecting_; }

    // The pointer (-1: the mouse, else a touch's finger id) is over a UI raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Raycast targets under a screen point, top-most first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;

    // Submit (and cancel) straight to an object's handlers, as its submit button would.
    bool Submit(GameObject* target);
    bool Cancel(GameObject* target);

    // The module that processes input this frame: the first enabled one, in creation order.
    BaseInputModule* currentInputModule() const;
    // One frame of input (the engine calls it in the input phase).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("firstSelected", firstSelectedGameObject);
        v("sendNavigationEvents", sendNavigationEvents);
        v("pixelDragThreshold", pixelDragThreshold);
    }

private:
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

// The frame step of the UI: pointer presses on 2D colliders, then the event system.
void InstallUiInput();

}  // namespace engine
