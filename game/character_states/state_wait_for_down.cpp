/*
 * Keeps a child on a ledge top that may move, by giving it the same parent as the ledge while the
 * state lasts. When the child is controlled, a step first looks for a ledge zone, then turns the
 * child by the stick's x and asks a ledge for the next state by its y. ExitState gives back the
 * parent noted on entry.
 */
#include "game/character_states/state_wait_for_down.h"

#include "game/character_states/ladder_moves.h"
#include "game/character_states/ledges.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

namespace {

// The child becomes a sibling of the given transform, not its child; null leaves it without a
// parent.
void WaitForDownParentTo(CharacterControler& o, engine::Transform* t) {
    o.transform()->SetParent(t ? t->parent() : nullptr, true);
}

}  // namespace

ChildStatePtr State_WaitForDown::EnterState(CharacterControler& o) {
    PlayLadder(o, LadderRequest(o, {"Idle", "Alone", "Main"}, {.loop = true}));
    parent = o.transform()->parent();
    if (UpLedge* ledge = upLedge.get()) WaitForDownParentTo(o, ledge->transform());
    return nullptr;
}

ChildStatePtr State_WaitForDown::ExecuteState(CharacterControler& o) {
    e = GameInputEvent::current();
    if (!o.myState.isControlled) return nullptr;
    if (!begin) {
        // A down ledge wins over an up ledge when both are near. Until one is found the stick is
        // ignored; once begin is set, the search is over.
        if (DownLedge* down = o.nearbyObjects.currentDownLedge.get()) {
            begin = true;
            if (down->target) WaitForDownParentTo(o, down->target->transform());
        } else if (UpLedge* top = o.nearbyObjects.currentUpLedge.get()) {
            begin = true;
            WaitForDownParentTo(o, top->transform());
        }
        if (!begin) return nullptr;
    }
    // The action key hands the child's items to its item holder, which the items bring.
    const float x = e.leftStick().x, y = e.leftStick().y;
    // Facing right, an x of -0.3 flips the child, while 0.3 or 0 keeps its facing.
    if (CharacterMotor* motor = o.movement.get())
        if ((motor->isGoingRight() && x < 0) || (!motor->isGoingRight() && x > 0)) motor->Flip();
    if (y < 0) {
        // Made without a ledge, it has nothing to climb down from.
        UpLedge* ledge = upLedge.get();
        return ledge ? ledge->ResolveUpLedge(&o) : nullptr;
    }
    if (y > 0) {
        // Climbing further needs the TransportUp prompt to be in use and not done; the object
        // behind it supplies the ledge.
        auto it = o.visualButtonsInUse.find(GameKeySprites::TransportUp);
        SpriteCanvasTarget* shown = it == o.visualButtonsInUse.end() ? nullptr : it->second.get();
        engine::GameObject* object = shown && !shown->done ? shown->parameters.usedComponent.get() : nullptr;
        if (DownLedge* ledge = object ? object->GetComponent<DownLedge>() : nullptr)
            return ledge->ResolveDownLedge(&o, false);
    }
    return nullptr;
}

ChildStatePtr State_WaitForDown::ExitState(CharacterControler& o) {
    o.transform()->SetParent(parent.get(), true);
    return nullptr;
}

}  // namespace tavlin
