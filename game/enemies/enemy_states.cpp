/*
 * Ties state classes to name strings in the registry kept for EnemyController, so that a state
 * named in a checkpoint can be made again from its text. The one function here takes nothing,
 * returns nothing and keeps no state of its own; its whole effect is on the registry. It has to
 * run before an enemy state is looked up by name.
 */
#include "game/enemies/enemy_states.h"

#include "game/core/state_registry.h"
#include "game/characters/character_controler.h"

namespace tavlin {

// A new state that a checkpoint may name needs a line here, and its header has to be reachable
// through enemy_states.h, which supplies the class definitions.
void RegisterEnemyStates() {
    using R = StateRegistry<EnemyController>;
    // The string is a separate literal, so renaming a class does not change it. Keep the old
    // string when a class is renamed, or names already written in saves stop matching.
    R::Register<AI_CutsceneState>("AI_CutsceneState");
    R::Register<AI_State_Aim>("AI_State_Aim");
    R::Register<AI_State_Anim>("AI_State_Anim");
    R::Register<AI_State_Arrest>("AI_State_Arrest");
    R::Register<AI_State_Block>("AI_State_Block");
    R::Register<AI_State_Bribe>("AI_State_Bribe");
    R::Register<AI_State_Chase>("AI_State_Chase");
    R::Register<AI_State_Circle_Around>("AI_State_Circle_Around");
    R::Register<AI_State_Dance>("AI_State_Dance");
    R::Register<AI_State_Death>("AI_State_Death");
    R::Register<AI_State_Drone_Chase>("AI_State_Drone_Chase");
    R::Register<AI_State_Drone_Chase_Phase2>("AI_State_Drone_Chase_Phase2");
    R::Register<AI_State_FakeChase>("AI_State_FakeChase");
    R::Register<AI_State_Fallback>("AI_State_Fallback");
    R::Register<AI_State_OnFailure>("AI_State_OnFailure");
    R::Register<AI_State_Success>("AI_State_Success");
    R::Register<AI_State_Falling>("AI_State_Falling");
    R::Register<AI_State_Flipping>("AI_State_Flipping");
    R::Register<AI_State_Glinted>("AI_State_Glinted");
    R::Register<AI_State_GoBackToPoint>("AI_State_GoBackToPoint");
    R::Register<AI_State_GoToPoint>("AI_State_GoToPoint");
    R::Register<AI_State_GoToPoint_Drone>("AI_State_GoToPoint_Drone");
    R::Register<AI_State_Idle>("AI_State_Idle");
    R::Register<AI_State_Move_Search>("AI_State_Move_Search");
    R::Register<AI_State_Search>("AI_State_Search");
    R::Register<AI_State_Sleep>("AI_State_Sleep");
    R::Register<AI_State_Spotted>("AI_State_Spotted");
    R::Register<AI_State_Tire>("AI_State_Tire");
    R::Register<AI_State_Transition>("AI_State_Transition");
    R::Register<AI_State_WaitAndExecute>("AI_State_WaitAndExecute");
    R::Register<AI_State_WokenUp>("AI_State_WokenUp");
    R::Register<AI_PermaState>("AI_PermaState");
    R::Register<AI_PermaState_Civillian>("AI_PermaState_Civillian");
    R::Register<AI_PermaState_Dancer>("AI_PermaState_Dancer");
    R::Register<AI_PermaState_Drone>("AI_PermaState_Drone");
    R::Register<AI_PermaState_Soldier>("AI_PermaState_Soldier");
}

}  // namespace tavlin

