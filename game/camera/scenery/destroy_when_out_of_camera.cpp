/*
 * Destroys its object once it is far enough to the side of the current rig's main camera; height
 * plays no part.
 */
#include "game/camera/scenery/destroy_when_out_of_camera.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"

namespace tavlin {

void DestroyWhenOutOfCamera::Update() {
    Pelvorn* leader = Pelvorn::currentCamera.get();
    TripCamera* rig = leader ? leader->myTripCamera.get() : nullptr;
    engine::Camera* view = rig ? rig->cameraMain.get() : nullptr;
    if (!view) return;
    const float halfWidth = view->orthographicSize * view->aspect();
    const float gap = std::fabs(transform()->position().x - view->transform()->position().x);
    // With an orthographic size of 5, an aspect of 2 and an offset of 3, the object goes once its
    // position is more than 13 away.
    if (gap > halfWidth + offsetFromCamera && !gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
}

}  // namespace tavlin
