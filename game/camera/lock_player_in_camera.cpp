/*
 * Compares each child's world x with two bounds taken from the camera's view and switches the
 * state machine of a child outside them to State_RunFromEdge. The bounds are worked out afresh in
 * Update, so they follow a moving or zooming camera, and the same camera and offset go to the new
 * state.
 */
#include "game/camera/lock_player_in_camera.h"

#include <memory>

#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_run_from_edge.h"
#include "game/characters/character_controler.h"

namespace tavlin {

namespace {

// The view is centred on the engine camera when the rig names one, else on the follow camera.
float LockViewCentreX(const Pelvorn& camera) {
    const engine::Component* view =
        camera.GameCamera ? static_cast<const engine::Component*>(camera.GameCamera.get()) : &camera;
    return view->transform()->position().x;
}

}  // namespace

// With the view centred on 10, 16 wide and an offset of 2, the bounds are 4 and 16. The offset
// must stay under half the width, or left passes right and no x is inside.
float LockPlayerInCamera::LeftBound(const Pelvorn& camera, float offset) {
    return LockViewCentreX(camera) + offset - camera.ScreenSizeInWorldCoordinates().x / 2;
}

float LockPlayerInCamera::RightBound(const Pelvorn& camera, float offset) {
    return LockViewCentreX(camera) - offset + camera.ScreenSizeInWorldCoordinates().x / 2;
}

void LockPlayerInCamera::Start() {
    if (!cam) cam = Pelvorn::currentCamera;
}

void LockPlayerInCamera::Update() {
    Pelvorn* camera = cam.get();
    if (!camera) return;
    const float left = LeftBound(*camera, screenOffset);
    const float right = RightBound(*camera, screenOffset);
    Keep(CharacterControler::boy.get(), *camera, left, right);
    Keep(CharacterControler::girl.get(), *camera, left, right);
}

void LockPlayerInCamera::Keep(CharacterControler* child, Pelvorn& camera, float left, float right) {
    if (!child || !child->stateMachine) return;
    const float x = child->transform()->position().x;
    if (x < left || x > right) child->stateMachine->SwitchState(std::make_shared<State_RunFromEdge>(&camera, screenOffset));
}

}  // namespace tavlin
