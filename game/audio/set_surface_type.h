#pragma once
// SetSurfaceType: marks a collider's footstep surface. Placed on something that is not ground, it
// turns its collider into a trigger tagged "SurfaceIndicator", so it marks without carrying.
#include "engine/object/behaviour.h"
#include "game/audio/surface_type.h"

namespace tavlin {

class SetSurfaceType : public engine::Behaviour {
public:
    SurfaceType surfaceType = SurfaceType::Carpet;

    template <class V> void Fields(V& v) { v("surfaceType", surfaceType); }

    void Awake() override;
};

}  // namespace tavlin
