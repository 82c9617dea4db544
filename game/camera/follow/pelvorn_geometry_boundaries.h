#pragma once
// PelvornGeometryBoundaries: keeps the view out of the 3D colliders on its layer mask (walls,
// floors and ceilings authored as boundaries), cutting each step the camera is about to make.
#include <cstdint>

#include "game/camera/follow/base_pelvorn.h"
#include "game/camera/follow/camera_hooks.h"
#include "game/camera/follow/move_in_collider_boundaries.h"

namespace tavlin {

class PelvornGeometryBoundaries : public BasePelvorn, public IPositionDeltaChanger {
public:
    static constexpr const char* ExtensionName = "Geometry Boundaries";

    uint32_t BoundariesLayerMask = 0xFFFFFFFFu;

    template <class V> void Fields(V& v) {
        BasePelvorn::Fields(v);
        v("BoundariesLayerMask", BoundariesLayerMask);
    }

    void Awake() override;
    engine::Vector3 AdjustDelta(float deltaTime, engine::Vector3 originalDelta) override;
    int PDCOrder() const override { return 3000; }
    const MoveInColliderBoundaries& mover() const { return _moveInColliderBoundaries; }

private:
    MoveInColliderBoundaries _moveInColliderBoundaries;
};

}  // namespace tavlin
