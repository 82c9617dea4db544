// The disguise takes a passage: plain, or with the camera passage's transition.
#include <memory>

#include "engine/core/log.h"
#include "game/character_states/disguise_costume.h"
#include "game/character_states/disguise_states.h"
#include "game/characters/character_controler.h"
#include "game/characters/disguise_controller.h"
#include "game/characters/vertical_movement.h"
#include "game/mechanisms/teleporter.h"

namespace tavlin {

// Wraps a member function for routines that may outlast this state. The weak token is checked
// before `this` is used, so a call that comes after the state is gone does nothing.
Teleporter_Simplified::Callback Disguise_State_Teleport_Simplified::Guarded(
    void (Disguise_State_Teleport_Simplified::*fn)()) {
    std::weak_ptr<int> alive = alive_;
    return [this, alive, fn] {
        if (alive.lock()) (this->*fn)();
    };
}

// The set-up shared by both passage states: it resets the finished flag, stops the motor and looks
// up the other end. On false, `next` holds the state the caller must return.
bool Disguise_State_Teleport_Simplified::Begin(DisguiseController& o, DisguiseStatePtr& next) {
    owner = &o;
    actionsFinished = false;
    DisguiseMotorStop(o);
    Teleporter_Simplified* entry = enterTeleport.get();
    // Cleared first so that a missing entry can't leave an earlier exit in place, which ExitState
    // would then fire.
    exitTeleport = nullptr;
    if (entry) exitTeleport = entry->other;
    if (exitTeleport) return true;
    // Without its other end the passage leads nowhere: the disguise walks on where it stands.
    engine::Log::Error("Passage " + (entry ? entry->gameObject()->name() : std::string("(none)")) +
                       " of the disguise has no other end: it stays");
    next = std::make_shared<Disguise_State_FreeMove>();
    return false;
}

DisguiseStatePtr Disguise_State_Teleport_Simplified::EnterState(DisguiseController& o) {
    DisguiseStatePtr next;
    if (!Begin(o, next)) return next;
    // The passage's routine drives the rest through three callbacks: fade the costume out, move it
    // and fade it in, then set the flag that ExecuteState polls.
    o.StartRoutine(Teleporter_Simplified::Wait(enterTeleport, o.gameObject(),
                                               Guarded(&Disguise_State_Teleport_Simplified::onBeforeTransitionEnter),
                                               Guarded(&Disguise_State_Teleport_Simplified::repositionAndAnimationAfterEnter),
                                               Guarded(&Disguise_State_Teleport_Simplified::onActionsFinished)));
    return nullptr;
}

void Disguise_State_Teleport_Simplified::onBeforeTransitionEnter() {
    DisguiseController* o = owner.get();
    Teleporter_Simplified* entry = enterTeleport.get();
    if (o && entry) DisguiseFadeCostume(*o, entry->zoomEnterDuration, 1, 0);
}

void Disguise_State_Teleport_Simplified::repositionAndAnimationAfterEnter() {
    DisguiseController* o = owner.get();
    Teleporter_Simplified* entry = enterTeleport.get();
    if (!o || !entry) return;
    // Moved before the fade from 0 to 1 starts, so the costume appears at the exit and not at the
    // entry.
    PlaceAtExit();
    DisguiseFadeCostume(*o, entry->zoomExitDuration, 0, 1);
}

void Disguise_State_Teleport_Simplified::PlaceAtExit() {
    DisguiseController* o = owner.get();
    Teleporter_Simplified* exit = exitTeleport.get();
    if (!o || !exit) return;
    engine::Vector3 at = exit->transform()->position() + exit->exit_offset;
    // Subtracting the offset puts the ground-check height, not the object's origin, at the exit
    // point: with the exit at y 3 and an offset of -0.5 the object goes to 3.5, and 3.5 - 0.5 is 3
    // again.
    if (auto* ground = o->GetComponent<VerticalMovement>()) at.y -= ground->groundCheckOffset.y;
    o->transform()->SetPosition(at);
    AnimationRequest idle = DisguiseRequest(false, false);
    // Without a record tagged "idle" the request stays empty and DisguisePlay skips it.
    idle->data(DisguiseFind(*o, "idle"));
    DisguisePlay(*o, idle);
}

void Disguise_State_Teleport_Simplified::onActionsFinished() { actionsFinished = true; }

DisguiseStatePtr Disguise_State_Teleport_Simplified::ExecuteState(DisguiseController& o) {
    if (!actionsFinished) return nullptr;
    // Started on the controller because this state is replaced as soon as the next one is
    // returned. The disguise gets its free movement back through a wait state of 0.25 seconds.
    o.StartRoutine(ExitRoutine(&o, exitTeleport));
    return std::make_shared<Disguise_State_WaitAndExecute>(0.25f, std::make_shared<Disguise_State_FreeMove>());
}

// Runs on every way out of the state, not just after a finished passage. When Begin found no other
// end, `exitTeleport` is null and no action fires.
DisguiseStatePtr Disguise_State_Teleport_Simplified::ExitState(DisguiseController& o) {
    Teleporter_Simplified* exit = exitTeleport.get();
    if (!exit) return nullptr;
    engine::Log::Error("exitTeleport.actionOnExit");
    exit->FireExitAction(o.gameObject());
    return nullptr;
}

engine::Routine Disguise_State_Teleport_Simplified::ExitRoutine(engine::Ref<DisguiseController> owner,
                                                                engine::Ref<Teleporter_Simplified> exit) {
    engine::Log::Error("exitTeleport.actionOnFadeOut");
    co_await engine::WaitForEndOfFrame{};
    // Both objects are held as references and tested after the wait, since either may have gone by
    // the end of the frame.
    if (exit && owner) exit->FireFadeOutAction(owner->gameObject());
}

// The camera variant shares Begin, the guards and the finished flag with the plain state, and
// differs in the routine it starts and in the callbacks for moving and for the time after the
// transition.
DisguiseStatePtr Disguise_State_Teleport::EnterState(DisguiseController& o) {
    DisguiseStatePtr next;
    if (!Begin(o, next)) return next;
    engine::Ref<Teleporter> entry(dynamic_cast<Teleporter*>(enterTeleport.get()));
    if (!entry) {
        // Tagged for a camera passage but built as a plain one: taken the plain way.
        engine::Log::Warning("Passage " + enterTeleport->gameObject()->name() +
                             " is not a camera passage: the disguise takes it the plain way");
        // The plain EnterState calls Begin again, which merely repeats the same set-up for the
        // same entry.
        return Disguise_State_Teleport_Simplified::EnterState(o);
    }
    // Both children get the exit's camera, before the transition routine is started. A plain exit
    // has no such camera, and theirs stay as they are.
    if (auto* exit = dynamic_cast<Teleporter*>(exitTeleport.get()))
        for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()})
            if (child) child->camera2D = exit->exitCamera;
    using Self = Disguise_State_Teleport_Simplified;
    // Guarded takes pointers to members of the base state, so the derived ones are cast. The call
    // through them is valid because `this` is a Disguise_State_Teleport.
    auto reposition = Guarded(static_cast<void (Self::*)()>(&Disguise_State_Teleport::repositionAfterEnter));
    auto afterExit = Guarded(static_cast<void (Self::*)()>(&Disguise_State_Teleport::onAfterTransitionExit));
    auto finished = Guarded(&Self::onActionsFinished);
    // Any waitAfterEntry other than 0 selects the routine with the wait; both routines take the
    // same callbacks.
    if (entry->waitAfterEntry != 0)
        o.StartRoutine(Teleporter::ZoomWithWait(entry, o.gameObject(), reposition, afterExit, finished));
    else
        o.StartRoutine(Teleporter::ZoomRoutine(entry, o.gameObject(), reposition, afterExit, finished));
    return nullptr;
}

}  // namespace tavlin
