#pragma once
// TelescopeMovement: the telescope, a short takeover of the controls. A gameplay action hands
// the view to the telescope's camera object (this object), which the stick pans between two
// walls under a scope overlay; the special action key, or the touch layer's close control,
// ends it and both children get back the states they were in. Nothing is saved.
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/control_takeover.h"

namespace tavlin {

class TelescopeMovement : public engine::Behaviour {
public:
    engine::Ref<engine::Image> scope;             // the scope overlay
    engine::Ref<engine::GameObject> closeTrigger; // the touch close control; its button closes
    engine::Vector3 leftWall, rightWall;          // the farthest offsets from the starting position
    float cameraSpeed = 5;                        // world units per second at full stick
    engine::Ref<engine::Camera> fallbackCamera;   // the view in use before; off while in use
    engine::Vector3 startingPosition;             // taken at the first activation
    ControlTakeover takeover;                     // the child steered and both children's states
    GameInputEvent e;                             // the last input record read

    template <class V> void Fields(V& v) {
        v("scope", scope);
        v("closeTrigger", closeTrigger);
        v("leftWall", leftWall);
        v("rightWall", rightWall);
        v("cameraSpeed", cameraSpeed);
        v("fallbackCamera", fallbackCamera);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts the takeover from the camera in use (none: the stored fallback camera). Ignored
    // while the telescope is in use, and refused with a warning when no child is steered.
    void OnCameraEntry(engine::Camera* camera);
    // Ends it; nothing while the telescope is idle.
    void OnCameraExit();
    // The touch close control: on a touch device the telescope closes 0.1 seconds later.
    void CloseGameHandler(engine::GameObject* value);

    bool inUse() const { return inUse_; }

private:
    engine::Routine CloseAfterDelay();

    bool inUse_ = false;
    bool startTaken_ = false;
    int closeToken_ = 0;
};

}  // namespace tavlin
