// The class-wide tables of state classes that switching consults. A state is in a table only
// when its exact class is listed: a class derived from a listed one is not.
#include <algorithm>

#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_aim.h"
#include "game/character_states/state_aim_mirror.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_climb_to_target.h"
#include "game/character_states/state_clock_minigame.h"
#include "game/character_states/state_dance.h"
#include "game/character_states/state_get_off_ladder.h"
#include "game/character_states/state_get_on_ladder.h"
#include "game/character_states/state_get_to_box.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_handle.h"
#include "game/character_states/state_handle_once.h"
#include "game/character_states/state_help_jump_to_ladder.h"
#include "game/character_states/state_help_jump_to_ledge.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_ladder_jumping.h"
#include "game/character_states/state_ledge_jumping.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_pick_item.h"
#include "game/character_states/state_pick_up_extra.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_play_anim.h"
#include "game/character_states/state_printer_button.h"
#include "game/character_states/state_printer_handle.h"
#include "game/character_states/state_running_jump.h"
#include "game/character_states/state_shoot_glint.h"
#include "game/character_states/state_solve_belly.h"
#include "game/character_states/state_solve_dishes_minigame.h"
#include "game/character_states/state_solve_zdjecie_minigame.h"
#include "game/character_states/state_tasmociag_freemove.h"
#include "game/character_states/state_tasmociag_freemove_move_after.h"
#include "game/character_states/state_teleport.h"
#include "game/character_states/state_teleport_simplified.h"
#include "game/character_states/state_topple.h"
#include "game/character_states/state_using_pad.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/character_states/state_wait_for_partner_ladder.h"
#include "game/characters/character_controler.h"

namespace tavlin {

namespace {

// Gives one class name for each listed type, in the order of the list. Registration runs before
// the names are taken, so a table can be built before other code has registered the states. Each
// of the three tables calls it on its own first build, so registering again must do no harm.
template <class... S>
std::vector<StateClass> TableOf() {
    RegisterCharacterStates();
    return {StateClassName<S>()...};
}

// Plain linear search by equality. An empty class name is refused before the search, so a child
// with no state class is in no table.
bool Holds(const std::vector<StateClass>& table, const StateClass& t) {
    return !t.empty() && std::find(table.begin(), table.end(), t) != table.end();
}

}  // namespace

// SwitchCharactersMethod checks the controlled child's state against this table. A state listed
// here refuses the switch before anything has changed, so the child finishes it while still in
// control.
const std::vector<StateClass>& CharacterControler::lockStates() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls only read it.
    static const std::vector<StateClass> table =
        TableOf<State_Wait_For_Partner_Ladder, State_GetOnLadder, State_GetOffLadder, State_Dance, State_LadderJumping,
                State_LedgeJumping, State_WaitAndExecute, State_GetToBox, State_ClimbToTarget, State_Teleport,
                State_Teleport_Simplified, State_Using_Pad, State_Topple, State_Play_Anim, State_Pick_Item,
                State_GoToPoint, State_Aim, State_RunningJump, State_Handle_Once, State_Handle, State_PlaceEnter,
                State_ChangeWait, State_SolveDishesMinigame, State_SolveBelly, State_Solve_Zdjecie_Minigame,
                State_TasmociagFreemoveMoveAfter, State_TasmociagFreemove, State_PickUpExtra>();
    return table;
}

// Checked for the child about to take over, not for the one in control. The two jumping states
// stand in lockStates as well, so a jump refuses the switch whichever child is jumping.
const std::vector<StateClass>& CharacterControler::lockOtherStates() {
    static const std::vector<StateClass> table =
        TableOf<State_Pair_Hidden, State_LightGirl, State_LadderJumping, State_LedgeJumping>();
    return table;
}

// For children who are not a pair: a child in one of these states keeps it through a switch
// instead of being exchanged between waiting and free movement. A pair does not consult this
// table. State_PlaceEnter and State_ChangeWait are lock states too, so being persistent matters
// for them only on the child taking over.
const std::vector<StateClass>& CharacterControler::persistentStates() {
    static const std::vector<StateClass> table =
        TableOf<State_AimMirror, State_ShootGlint, State_2PushPull, State_Ladder, State_HelpJumpToLadder, State_ChestHide,
                State_PlaceEnter, State_PlaceHide, State_ChangeWait, State_HelpJumpToLedge, State_PrinterHandle,
                State_PrinterButton, State_ClockMinigame>();
    return table;
}

// The three tests take a class name, not a state object, so a caller can read a child's class once
// and test it against several tables, even after the state itself has been replaced.
bool CharacterControler::IsLockState(const StateClass& t) { return Holds(lockStates(), t); }
bool CharacterControler::IsLockOtherState(const StateClass& t) { return Holds(lockOtherStates(), t); }
bool CharacterControler::IsPersistentState(const StateClass& t) { return Holds(persistentStates(), t); }

}  // namespace tavlin
