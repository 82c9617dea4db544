/*
 * Takes a child, and its partner, through a passage whose camera routine does the covering instead
 * of fades. Entry reuses the base's admission, then starts the routine with three callbacks: move
 * the children, hand over the exit's camera, and mark the passage finished. Waiting for that mark
 * and leaving the state are inherited.
 */
#include "game/character_states/state_teleport.h"

#include "game/camera/pelvorn.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/teleporter.h"

namespace tavlin {

State_Teleport::State_Teleport(Teleporter* teleporter) : State_Teleport_Simplified(teleporter) {}

ChildStatePtr State_Teleport::EnterState(CharacterControler& o) {
    ChildStatePtr next;
    if (!Begin(o, true, next)) return next;
    // Cleared only after admission, so a refused child keeps its flag.
    o.myState.isNearPlatform = false;
    if (CharacterControler* other = otherCharacter.get(); other && o.myState.inPair()) other->myState.isNearPlatform = false;
    engine::Ref<Teleporter> passage(dynamic_cast<Teleporter*>(enterTeleport.get()));
    // Guarded takes pointers to base members, hence the casts; they are valid because the
    // callbacks run on this very object, which is a State_Teleport.
    auto reposition = Guarded(static_cast<void (State_Teleport_Simplified::*)()>(&State_Teleport::RepositionAfterEnter));
    auto exitCamera = Guarded(static_cast<void (State_Teleport_Simplified::*)()>(&State_Teleport::OnAfterTransitionExit));
    auto finished = Guarded(&State_Teleport::OnActionsFinished);
    if (passage && passage->waitAfterEntry != 0)
        o.StartRoutine(Teleporter::ZoomWithWait(passage, o.gameObject(), reposition, exitCamera, finished));
    else
        o.StartRoutine(Teleporter::ZoomRoutine(passage, o.gameObject(), reposition, exitCamera, finished));
    return nullptr;
}

void State_Teleport::RepositionAfterEnter() {
    CharacterControler* o = owner.get();
    if (!o) return;
    // The pair tag is read just before the move, as PlayArrival needs it to find the idle.
    pairType = State_FreeMove::CheckPairTag();
    PlaceChildren(*o);
    PlayArrival(*o);
}

void State_Teleport::OnAfterTransitionExit() {
    CharacterControler* o = owner.get();
    auto* exit = dynamic_cast<Teleporter*>(exitTeleport.get());
    // Without an exit of the camera kind both children keep the cameras they have.
    if (!o || !exit) return;
    o->camera2D = exit->exitCamera;
    if (CharacterControler* other = otherCharacter.get(); other && o->myState.inPair()) other->camera2D = exit->exitCamera;
}

}  // namespace tavlin
