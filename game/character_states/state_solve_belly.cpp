/*
 * Turns each step's input into at most one command to the lock, and leaves for free movement when
 * the lock has closed or the special action is pressed. The lock's close event only sets
 * bellyClosed; Execute makes the state change in a later step. The subscription captures this and
 * lasts from constructor to destructor, not from Enter to Exit, so the destructor must remove it.
 */
#include "game/character_states/state_solve_belly.h"

#include <memory>

#include "game/actions/minigame_starters.h"
#include "game/character_states/close_up_entry.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/character_controler.h"
#include "game/minigames/pad_user.h"
#include "game/minigames/robot_belly.h"

namespace tavlin {

State_SolveBelly::State_SolveBelly(GA_Start_Belly* starter) : ga(starter) {
    belly = starter ? starter->belly.get() : nullptr;
    if (RobotBelly* lock = belly.get()) {
        // Every state made for the lock hears it close; only the current one acts on it.
        closedToken_ = lock->OnClosedEvent.Subscribe([this] { bellyClosed = true; });
    }
}

State_SolveBelly::~State_SolveBelly() {
    if (RobotBelly* lock = belly.get(); lock && closedToken_ >= 0) lock->OnClosedEvent.Unsubscribe(closedToken_);
}

ChildStatePtr State_SolveBelly::EnterState(CharacterControler& o) {
    RobotBelly* lock = belly.get();
    if (!lock) return nullptr;
    // Exit tests this, so that it does not undo a CloseUpEnter that never ran.
    entered_ = true;
    CloseUpEnter(o, oldCanChangeTo);
    lock->Init(&o, ga.get());
    return nullptr;
}

ChildStatePtr State_SolveBelly::ExecuteState(CharacterControler& o) {
    RobotBelly* lock = belly.get();
    if (!lock) return std::make_shared<State_FreeMove>();
    e = GameInputEvent::current();
    const engine::Vector2 stick = e.leftStick();
    const bool rest = stick.x == 0 && stick.y == 0;
    // Runs before the blocked test, so letting go of all the controls clears the time even while
    // the lock is busy.
    if (rest && !e.actionButtonDown() && !e.actionButtonHold() && !e.specialActionDown()) lock->timeLastAction = 0;
    // A blocked or solved lock also holds back a pending bellyClosed, which stays set for a later
    // step.
    if (lock->blocked() || lock->solved) return nullptr;
    if (bellyClosed) {
        bellyClosed = false;
        return std::make_shared<State_FreeMove>();
    }
    if (!PadUsingTouch()) {
        if (e.actionButtonDown()) {
            lock->Turn();
            return nullptr;
        }
        if (!rest) {
            lock->Select(stick);
            return nullptr;
        }
    }
    if (e.specialActionDown()) {
        lock->Stop();
        return std::make_shared<State_FreeMove>();
    }
    (void)o;
    return nullptr;
}

ChildStatePtr State_SolveBelly::ExitState(CharacterControler& o) {
    if (!entered_) return nullptr;
    CloseUpLeave(o, oldCanChangeTo);
    return nullptr;
}

}  // namespace tavlin
