/*
 * Ties a camera extension to its camera and to that camera's reset event. Awake finds the camera,
 * subscribes if the component is already enabled, and copies the camera's axis once; the _enabled
 * flag pairs each subscription with one removal, so repeated Enable or Disable calls change
 * nothing.
 */
#include "game/camera/follow/base_pelvorn.h"

#include "engine/core/log.h"
#include "game/camera/pelvorn.h"

namespace tavlin {

void BasePelvorn::Awake() {
    _transform = transform();
    if (!pelvorn) pelvorn = GetComponent<Pelvorn>();
    if (!pelvorn) {
        engine::Log::Error(TypeName() +
                           ": Pelvorn not set and not found on the MainCamera, or no camera with the MainCamera tag "
                           "assigned.");
        return;
    }
    // An Enable call made before the camera was known returned without subscribing, so it is tried
    // again here.
    if (enabled()) Enable();
    if (!axisBuilt) {
        axis.axis = pelvorn->Axis;
        axisBuilt = true;
    }
}

void BasePelvorn::Enable() {
    Pelvorn* camera = pelvorn.get();
    if (_enabled || !camera) return;
    // The handler holds a handle, not a raw pointer, so a reset after this object's destruction
    // does nothing.
    engine::Ref<BasePelvorn> self = this;
    resetToken_ = camera->OnReset.Subscribe([self] {
        if (BasePelvorn* e = self.get()) e->OnReset();
    });
    _enabled = true;
}

void BasePelvorn::Disable() {
    Pelvorn* camera = pelvorn.get();
    if (!camera || !_enabled) return;
    camera->OnReset.Unsubscribe(resetToken_);
    _enabled = false;
}

bool BasePelvorn::hasCamera() const { return static_cast<bool>(pelvorn); }

}  // namespace tavlin
