// The cutscene freeze and the run back into view.
#include "engine/object/transform.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_cutscene.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_run_from_edge.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/input/game_input_event.h"

namespace tavlin {

ChildStatePtr State_Cutscene::EnterState(CharacterControler& o) {
    // Both references are kept so that ExitState switches on the same components that were
    // switched off here. The motor comes first, since the follower is read from it.
    motor = o.movement;
    verticalMovement = motor ? motor->vertical : nullptr;
    if (motor) motor->SetEnabled(false);
    if (verticalMovement) verticalMovement->SetEnabled(false);
    if (o.animator) o.animator->StopAllAnimations();
    o.inCutscene = true;
    return nullptr;
}

ChildStatePtr State_Cutscene::ExitState(CharacterControler& o) {
    if (motor) motor->SetEnabled(true);
    if (verticalMovement) verticalMovement->SetEnabled(true);
    o.inCutscene = false;
    return nullptr;
}

State_RunFromEdge::State_RunFromEdge(Pelvorn* camera, float offset) : cam(camera), screenOffset(offset) {}

ChildStatePtr State_RunFromEdge::EnterState(CharacterControler& o) {
    if (o.animator) o.animator->SetAnimation(LoopRequest(FindTagged(o, {"Walk", "Fast"})));
    return nullptr;
}

ChildStatePtr State_RunFromEdge::ExecuteState(CharacterControler& o) {
    // Every way out of the run ends here: the controlled child walks free, the other one waits.
    auto backInView = [&o]() -> ChildStatePtr {
        if (o.myState.isControlled) return std::make_shared<State_FreeMove>();
        return std::make_shared<State_Wait>();
    };
    Pelvorn* camera = cam.get();
    if (!camera) return backInView();
    const float halfWidth = camera->ScreenSizeInWorldCoordinates().x / 2;
    // The view's centre comes from GameCamera when there is one, while the width is always asked
    // of the Pelvorn.
    const engine::Component* view = camera->GameCamera ? static_cast<engine::Component*>(camera->GameCamera.get()) : camera;
    const float camX = view->transform()->position().x;
    const float x = o.transform()->position().x;
    float run = 0;
    // With camX 0, halfWidth 10 and screenOffset + kInside equal to 2, a child at -9 runs right
    // until it reaches -8, and one at 9 runs left until it reaches 8.
    if (x < camX + screenOffset + kInside - halfWidth)
        run = 1;
    else if (x > camX - screenOffset - kInside + halfWidth)
        run = -1;
    else
        return backInView();

    // The stick steers the controlled child only: a waiting child runs on while the player walks
    // the other one the same way.
    const float stick = o.myState.isControlled ? GameInputEvent::current().leftStick().x : 0.f;
    // A player already pushing the way of the run takes over at once. A stick pushed the other way
    // is ignored, so the child cannot be walked further out.
    if (stick != 0 && SignOf(stick) == run) return backInView();
    if (o.movement) o.movement->Command_Move(run);
    return nullptr;
}

}  // namespace tavlin
