/*
 * Translates input into grab, push and select calls on the suitcase. ExecuteState first lets
 * blocked or solved frames pass, then handles leaving, then touch, and last the pad, where the
 * button decides whether the stick pushes the held item or picks another. After a full solve the
 * suitcase itself switches the state, from OnMainItemAnimationEnd.
 */
#include "game/minigames/state_solve_walizka.h"

#include <memory>

#include "engine/core/time.h"
#include "game/character_states/close_up_entry.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/character_controler.h"
#include "game/minigames/pad_user.h"
#include "game/minigames/walizka.h"

namespace tavlin {

State_SolveWalizka::State_SolveWalizka(Walizka* suitcase) : walizka(suitcase) {}

ChildStatePtr State_SolveWalizka::EnterState(CharacterControler& o) {
    Walizka* w = walizka.get();
    if (!w) return nullptr;
    entered_ = true;
    CloseUpEnter(o, oldOtherCanChangeTo);
    w->StartWalizka(&o);
    return nullptr;
}

ChildStatePtr State_SolveWalizka::ExecuteState(CharacterControler&) {
    Walizka* w = walizka.get();
    if (!w) return std::make_shared<State_FreeMove>();
    if (w->blocked() || w->solved) return nullptr;
    e = GameInputEvent::current();
    if (e.specialActionDown()) {
        w->StopWalizka();
        return std::make_shared<State_FreeMove>();
    }
    if (PadUsingTouch()) {
        w->UpdateMobileInput();
        return nullptr;
    }
    const engine::Vector2 stick = e.leftStick();
    const bool rest = stick.x == 0 && stick.y == 0;
    if (e.actionButtonDown()) {
        w->GrabCurrent();
    } else if (e.actionButtonUp()) {
        w->UngrabCurrent();
    } else if (e.actionButtonHold()) {
        if (!rest) {
            // The press may have fallen in a blocked frame, so a held button grabs here as well;
            // GrabCurrent skips an item whose closed hand is already showing.
            w->GrabCurrent();
            const float dt = engine::Time::deltaTime();
            w->Move({stick.x * dt, stick.y * dt});
        }
    } else if (!rest && !w->blockedLong()) {
        w->Select(stick);
    }
    return nullptr;
}

ChildStatePtr State_SolveWalizka::ExitState(CharacterControler& o) {
    if (!entered_) return nullptr;
    CloseUpLeave(o, oldOtherCanChangeTo);
    return nullptr;
}

}  // namespace tavlin
