#pragma once
// BasePelvorn: the base of every follow-camera extension. It finds its camera (on its own
// object unless one is set), builds the camera's axis mapping and, while enabled, answers the
// camera's reset.
#include "engine/core/event.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/camera/follow/camera_utils.h"

namespace tavlin {

class Pelvorn;

class BasePelvorn : public engine::Behaviour {
public:
    engine::Ref<Pelvorn> pelvorn;  // the camera worked on ("Pelvorn" in scene files)
    AxisMap axis;                  // the camera's H, V and D
    bool axisBuilt = false;
    engine::Transform* _transform = nullptr;
    bool _enabled = false;         // the reset answer is subscribed

    template <class V> void Fields(V& v) { v("Pelvorn", pelvorn); }

    void Awake() override;
    void OnEnable() override { Enable(); }
    void OnDisable() override { Disable(); }
    void OnDestroy() override { Disable(); }
    virtual void OnReset() {}

    // Subscribes OnReset to the camera's reset once; Disable undoes it.
    void Enable();
    void Disable();

protected:
    // The camera was found and the extension may join its hook lists.
    bool hasCamera() const;

private:
    engine::Event<>::Token resetToken_ = 0;
};

}  // namespace tavlin
