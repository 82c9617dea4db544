/*
 * Feeds pad or touch input to the phone once per frame, between Init on entry and the last sound
 * posts on exit. ExecuteState keeps a fixed order: a blocked phone ends the frame, the special
 * action leaves, and only then do speed, DoUpdate and selection follow.
 */
#include "game/minigames/state_solve_phone.h"

#include <memory>

#include "game/actions/minigame_starters.h"
#include "game/character_states/close_up_entry.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/character_controler.h"
#include "game/minigames/pad_user.h"
#include "game/minigames/phone_minigame.h"

namespace tavlin {

State_SolvePhone::State_SolvePhone(GA_Start_Phone* starter) : ga(starter) {
    phone = starter ? starter->phone.get() : nullptr;
}

ChildStatePtr State_SolvePhone::EnterState(CharacterControler& o) {
    PhoneMinigame* p = phone.get();
    // Without a phone entered_ stays false; ExecuteState then leaves at once and ExitState has
    // nothing to undo.
    if (!p) return nullptr;
    entered_ = true;
    CloseUpEnter(o, oldCanChangeTo);
    p->Init(&o, ga.get());
    return nullptr;
}

ChildStatePtr State_SolvePhone::ExecuteState(CharacterControler& o) {
    PhoneMinigame* p = phone.get();
    if (!p) return std::make_shared<State_FreeMove>();
    e = GameInputEvent::current();
    const engine::Vector2 stick = e.leftStick();
    const bool rest = stick.x == 0 && stick.y == 0;
    // Letting go of everything ends the wait after a selection at once.
    if (rest && !e.actionButtonDown() && !e.actionButtonHold() && !e.specialActionDown()) p->timeLastAction = 0;
    if (p->blocked()) return nullptr;
    if (e.specialActionDown()) {
        if (p->onExitWithoutSuccess) p->onExitWithoutSuccess->Action(o.gameObject());
        p->Stop();
        return std::make_shared<State_FreeMove>();
    }
    if (e.actionButtonDown()) p->Post(p->wwiseStartTurning);
    else if (e.actionButtonUp() && !p->rotatedToTarget) p->Post(p->wwiseStopTurning);
    const bool touch = PadUsingTouch();
    if (!touch) {
        if (e.actionButtonHold()) p->AddSpeed();
        else p->RemoveSpeed();
    }
    p->DoUpdate(touch);
    // blocked and rotatedToTarget are read after DoUpdate, so a selection depends on the state
    // that this frame's update left.
    if (!touch && !rest && !p->blocked() && !p->rotatedToTarget) p->Select(stick);
    return nullptr;
}

ChildStatePtr State_SolvePhone::ExitState(CharacterControler& o) {
    // Without a real entry CloseUpEnter has not run, and CloseUpLeave would be handed the default
    // true instead of a saved value.
    if (!entered_) return nullptr;
    if (PhoneMinigame* p = phone.get()) {
        p->Post(p->wwiseStopTurning);
        p->Post(p->wwiseStartPointReached);
    }
    CloseUpLeave(o, oldCanChangeTo);
    return nullptr;
}

}  // namespace tavlin
