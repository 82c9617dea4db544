/*
 * Fills two registries by name: the children's state registry with state classes, and the engine's
 * component registry with the components that the traversal states read. One function does it in
 * three steps behind a run-once guard: the states listed here, then the disguise states through a
 * function of their own, then the components. Each entry joins a class, given as a template
 * argument, to a string written by hand. The template arguments need their classes declared, so a
 * new entry needs its header among the includes too. Code that looks up one of these names must
 * run after the first call.
 */
#include "game/character_states/register_character_states.h"

#include "game/character_states/child_state.h"
#include "engine/scene/component_registry.h"
#include "game/minigames/state_solve_phone.h"
#include "game/minigames/state_solve_gravity_pad.h"
#include "game/minigames/state_solve_painting_puzzle.h"
#include "game/minigames/state_solve_pipe_minigame.h"
#include "game/minigames/state_solve_walizka.h"
#include "game/enemies/enemy_controller.h"
#include "game/character_states/ladder.h"
#include "game/character_states/ladder_pair_states.h"
#include "game/character_states/ledges.h"
#include "game/character_states/prompt_objects.h"
#include "game/characters/disguise_controller.h"  // the change place reads its disguise field
#include "game/scripting/gameplay_action.h"  // the ladder components read action fields

#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_aim.h"
#include "game/character_states/state_aim_mirror.h"
#include "game/character_states/state_arrest.h"
#include "game/character_states/state_burning.h"
#include "game/character_states/state_cutscene.h"
#include "game/character_states/state_dash.h"
#include "game/character_states/state_run_from_edge.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_change_wait.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_climb_to_target.h"
#include "game/character_states/state_clock_minigame.h"
#include "game/character_states/state_dance.h"
#include "game/character_states/state_dance_tutorial.h"
#include "game/character_states/state_fishing.h"
#include "game/character_states/state_free_move.h"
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
#include "game/character_states/state_light_button_wait.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_on_platform.h"
#include "game/character_states/state_pair_hidden.h"
#include "game/character_states/state_pick_item.h"
#include "game/character_states/state_cant_pick_item.h"
#include "game/character_states/state_pick_up_extra.h"
#include "game/character_states/state_place_enter.h"
#include "game/character_states/state_place_hide.h"
#include "game/character_states/state_play_anim.h"
#include "game/character_states/state_printer_button.h"
#include "game/character_states/state_printer_handle.h"
#include "game/character_states/state_responsible_for_game_end.h"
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
#include "game/character_states/state_wait.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/character_states/state_wait_for_button.h"
#include "game/character_states/state_wait_in_button.h"
#include "game/character_states/state_wait_for_down.h"
#include "game/character_states/state_wait_for_partner.h"
#include "game/character_states/state_wait_for_partner_ladder.h"
#include "game/character_states/state_watch_window.h"
// The states the free movement and the pair lead to or name.
#include "game/character_states/state_go_to_2_push_pull.h"
#include "game/character_states/state_go_to_change_wait.h"
#include "game/character_states/state_go_out_of_change_wait.h"
#include "game/character_states/state_open_close_box.h"
#include "game/character_states/state_interaction_point.h"
#include "game/character_states/state_mega_computer_turn.h"
#include "game/character_states/state_pipe115.h"
#include "game/character_states/state_push_pull.h"
#include "game/character_states/state_push_pull_ladder.h"
#include "game/character_states/state_stay_in_place.h"
#include "game/character_states/state_steal.h"
#include "game/character_states/state_stop_to_remove_input.h"
#include "game/character_states/state_turn_wheel.h"
#include "game/character_states/state_get_on_platform.h"
#include "game/character_states/state_move_two_levers.h"
#include "game/character_states/state_in_disguise.h"
#include "game/character_states/disguise_states.h"

namespace tavlin {

// The first call finds `done` false, sets it, and runs 89 state registrations, the disguise call
// and 8 component registrations. A second call finds it true and returns before the first of them,
// so this function hands no name to a registry twice. No line uses the result of another, so a new
// state can go anywhere in the list, as long as it stays below the guard.
void RegisterCharacterStates() {
    // As a static local, the flag keeps its value between calls and is shared by every caller in
    // the process. Nothing sets it back to false, so calling again can't refill a registry.
    static bool done = false;
    if (done) return;
    // Set before the work rather than after it, so a call made from within one of the
    // registrations returns at once instead of starting the list again. Such an inner call comes
    // back while the list is still only partly registered.
    done = true;
    // The string is the exact class name without the tavlin namespace, and every entry below keeps
    // to that. The compiler doesn't compare the two, so renaming a class leaves the string as it
    // was; the string, and whatever looks it up, must be changed by hand.
    ChildStateRegistry::Register<State_2PushPull>("State_2PushPull");
    ChildStateRegistry::Register<State_Aim>("State_Aim");
    ChildStateRegistry::Register<State_AimMirror>("State_AimMirror");
    ChildStateRegistry::Register<State_Arrest>("State_Arrest");
    ChildStateRegistry::Register<State_Burning>("State_Burning");
    ChildStateRegistry::Register<State_Cutscene>("State_Cutscene");
    ChildStateRegistry::Register<State_Dash>("State_Dash");
    ChildStateRegistry::Register<State_RunFromEdge>("State_RunFromEdge");
    ChildStateRegistry::Register<State_Blocked>("State_Blocked");
    ChildStateRegistry::Register<State_ChangeWait>("State_ChangeWait");
    ChildStateRegistry::Register<State_ChestHide>("State_ChestHide");
    ChildStateRegistry::Register<State_ClimbToTarget>("State_ClimbToTarget");
    ChildStateRegistry::Register<State_ClockMinigame>("State_ClockMinigame");
    ChildStateRegistry::Register<State_Dance>("State_Dance");
    ChildStateRegistry::Register<State_DanceTutorial>("State_DanceTutorial");
    // State_2PushPull builds this state directly when it lets go, so that path doesn't depend on
    // this entry. The entry serves lookups by name.
    ChildStateRegistry::Register<State_FreeMove>("State_FreeMove");
    ChildStateRegistry::Register<State_GetOffLadder>("State_GetOffLadder");
    ChildStateRegistry::Register<State_GetOnLadder>("State_GetOnLadder");
    ChildStateRegistry::Register<State_GetToBox>("State_GetToBox");
    ChildStateRegistry::Register<State_GoToPoint>("State_GoToPoint");
    // This name and the next are two separate classes, told apart only by the suffix.
    ChildStateRegistry::Register<State_Handle>("State_Handle");
    ChildStateRegistry::Register<State_Handle_Once>("State_Handle_Once");
    ChildStateRegistry::Register<State_HelpJumpToLadder>("State_HelpJumpToLadder");
    ChildStateRegistry::Register<State_HelpJumpToLedge>("State_HelpJumpToLedge");
    ChildStateRegistry::Register<State_Ladder>("State_Ladder");
    ChildStateRegistry::Register<State_LadderJumping>("State_LadderJumping");
    ChildStateRegistry::Register<State_LedgeJumping>("State_LedgeJumping");
    ChildStateRegistry::Register<State_LightGirl>("State_LightGirl");
    ChildStateRegistry::Register<State_MoveAfter>("State_MoveAfter");
    ChildStateRegistry::Register<State_OnPlatform>("State_OnPlatform");
    ChildStateRegistry::Register<State_Pair_Hidden>("State_Pair_Hidden");
    ChildStateRegistry::Register<State_PickUpExtra>("State_PickUpExtra");
    ChildStateRegistry::Register<State_Pick_Item>("State_Pick_Item");
    ChildStateRegistry::Register<State_PlaceEnter>("State_PlaceEnter");
    ChildStateRegistry::Register<State_PlaceHide>("State_PlaceHide");
    ChildStateRegistry::Register<State_Play_Anim>("State_Play_Anim");
    ChildStateRegistry::Register<State_PrinterButton>("State_PrinterButton");
    ChildStateRegistry::Register<State_PrinterHandle>("State_PrinterHandle");
    ChildStateRegistry::Register<State_ResponsibleForGameEnd>("State_ResponsibleForGameEnd");
    ChildStateRegistry::Register<State_RunningJump>("State_RunningJump");
    ChildStateRegistry::Register<State_ShootGlint>("State_ShootGlint");
    ChildStateRegistry::Register<State_SolveBelly>("State_SolveBelly");
    ChildStateRegistry::Register<State_SolveDishesMinigame>("State_SolveDishesMinigame");
    // Underscores are part of the name and follow no single pattern: this one has them between its
    // words, while "State_SolveDishesMinigame" has only the one after "State". Copy the class name
    // rather than building the string from a rule.
    ChildStateRegistry::Register<State_Solve_Zdjecie_Minigame>("State_Solve_Zdjecie_Minigame");
    ChildStateRegistry::Register<State_TasmociagFreemove>("State_TasmociagFreemove");
    ChildStateRegistry::Register<State_TasmociagFreemoveMoveAfter>("State_TasmociagFreemoveMoveAfter");
    // The two passage states have an entry each. PassageState chooses between them by the type of
    // the teleporter and builds the state itself, whereas a lookup by name has to say which of the
    // two it wants.
    ChildStateRegistry::Register<State_Teleport>("State_Teleport");
    ChildStateRegistry::Register<State_Teleport_Simplified>("State_Teleport_Simplified");
    ChildStateRegistry::Register<State_Topple>("State_Topple");
    ChildStateRegistry::Register<State_Using_Pad>("State_Using_Pad");
    // The state a child goes to from the two-child push when it has to leave and isn't the
    // controlled one; that code also builds it directly.
    ChildStateRegistry::Register<State_Wait>("State_Wait");
    ChildStateRegistry::Register<State_WaitAndExecute>("State_WaitAndExecute");
    ChildStateRegistry::Register<State_WaitForButton>("State_WaitForButton");
    // A separate class from "State_Wait_For_Partner", which is registered further down. The suffix
    // is the only difference in the strings, so a shortened name selects the other state.
    ChildStateRegistry::Register<State_Wait_For_Partner_Ladder>("State_Wait_For_Partner_Ladder");
    ChildStateRegistry::Register<State_WatchWindow>("State_WatchWindow");
    // State_2PushPull recognises this state in the partner by its type, not by this string.
    // Changing the string alone therefore leaves that check working, while lookups by name would
    // need the new spelling.
    ChildStateRegistry::Register<State_Go_To_2PushPull>("State_Go_To_2PushPull");
    ChildStateRegistry::Register<State_GoToChangeWait>("State_GoToChangeWait");
    ChildStateRegistry::Register<State_InteractionPoint>("State_InteractionPoint");
    ChildStateRegistry::Register<State_MegaComputer_Turn>("State_MegaComputer_Turn");
    ChildStateRegistry::Register<State_Pipe115>("State_Pipe115");
    // One character away from "State_2PushPull" at the top of the list. Both are valid names, so a
    // slip between them compiles and names a different class.
    ChildStateRegistry::Register<State_PushPull>("State_PushPull");
    ChildStateRegistry::Register<State_PushPullLadder>("State_PushPullLadder");
    ChildStateRegistry::Register<State_StayInPlace>("State_StayInPlace");
    ChildStateRegistry::Register<State_StopToRemoveInput>("State_StopToRemoveInput");
    ChildStateRegistry::Register<State_TurnWheel>("State_TurnWheel");
    ChildStateRegistry::Register<State_FollowToTheLadder>("State_FollowToTheLadder");
    // The next name begins with the whole of this one, so the two must be told apart by the full
    // string and not by a prefix.
    ChildStateRegistry::Register<State_Ladder_Follow>("State_Ladder_Follow");
    ChildStateRegistry::Register<State_Ladder_Follow_To_MoveAfter>("State_Ladder_Follow_To_MoveAfter");
    ChildStateRegistry::Register<State_Wait_For_Partner>("State_Wait_For_Partner");
    ChildStateRegistry::Register<State_JumpingColumn>("State_JumpingColumn");
    ChildStateRegistry::Register<State_WaitForDown>("State_WaitForDown");
    ChildStateRegistry::Register<State_LightButtonWait>("State_LightButtonWait");
    ChildStateRegistry::Register<State_CantPickItem>("State_CantPickItem");
    // Not the same class as "State_WaitForButton" above: both the middle word and the underscores
    // differ.
    ChildStateRegistry::Register<State_Wait_In_Button>("State_Wait_In_Button");
    ChildStateRegistry::Register<State_Go_To_Steal>("State_Go_To_Steal");
    ChildStateRegistry::Register<State_Steal>("State_Steal");
    ChildStateRegistry::Register<State_Return_From_Steal>("State_Return_From_Steal");
    ChildStateRegistry::Register<State_Fishing>("State_Fishing");
    ChildStateRegistry::Register<State_OpenCloseBox>("State_OpenCloseBox");
    ChildStateRegistry::Register<State_GoOutOfChangeWait>("State_GoOutOfChangeWait");
    ChildStateRegistry::Register<State_GetOnPlatform>("State_GetOnPlatform");
    ChildStateRegistry::Register<State_MoveTwoLevers>("State_MoveTwoLevers");
    // A class of its own beside "State_TurnWheel", again with different underscores.
    ChildStateRegistry::Register<State_Turn_Wheel_Locomotive>("State_Turn_Wheel_Locomotive");
    ChildStateRegistry::Register<State_InDisguise>("State_InDisguise");
    ChildStateRegistry::Register<State_SolvePhone>("State_SolvePhone");
    ChildStateRegistry::Register<State_SolveGravityPadGame>("State_SolveGravityPadGame");
    ChildStateRegistry::Register<State_SolveWalizka>("State_SolveWalizka");
    ChildStateRegistry::Register<State_SolvePaintingPuzzle>("State_SolvePaintingPuzzle");
    ChildStateRegistry::Register<State_SolvePipeMinigame>("State_SolvePipeMinigame");
    // Stands below the guard, so this function calls it once at most. State_InDisguise has its own
    // line in the list above and doesn't rely on this call.
    RegisterDisguiseStates();
    // The components the traversal states read.
    engine::ComponentRegistry::Register<Ladder>("Ladder");
    // These entries go to the engine's component registry, not to the state registry, so the two
    // sets of names are kept apart. The strings follow the same rule of the bare class name, here
    // without the "State_" prefix: "Ladder" is the component and "State_Ladder" the state.
    engine::ComponentRegistry::Register<LadderTrigger>("LadderTrigger");
    engine::ComponentRegistry::Register<LadderJump>("LadderJump");
    engine::ComponentRegistry::Register<LadderPush>("LadderPush");
    // The upper and the lower ledge are separate component classes, so each needs an entry of its
    // own.
    engine::ComponentRegistry::Register<UpLedge>("UpLedge");
    engine::ComponentRegistry::Register<DownLedge>("DownLedge");
    engine::ComponentRegistry::Register<StealParameters>("StealParameters");
    // The last entry: when the first call returns, both registries hold everything this function
    // adds.
    engine::ComponentRegistry::Register<ChangePlace>("ChangePlace");
}

}  // namespace tavlin
