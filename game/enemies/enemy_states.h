#pragma once
// The enemy states a checkpoint can name. Their behaviour belongs to the enemy logic; until
// it is built each keeps the text of its record (KeptTextState). Every one has the save
// interface, AI_State_Glinted and AI_State_Drone_Chase included, so an enemy saved in one of
// those comes back in it rather than with no state at all.
#include "game/core/kept_text_state.h"
#include "game/enemies/enemy_controller.h"

namespace tavlin {

using EnemyState = KeptTextState<EnemyController>;

class AI_CutsceneState : public EnemyState {};
class AI_State_Aim : public EnemyState {};
class AI_State_Anim : public EnemyState {};
class AI_State_Arrest : public EnemyState {};
class AI_State_Block : public EnemyState {};
class AI_State_Bribe : public EnemyState {};
class AI_State_Chase : public EnemyState {};
class AI_State_Circle_Around : public EnemyState {};
class AI_State_Dance : public EnemyState {};
class AI_State_Death : public EnemyState {};
class AI_State_Drone_Chase : public EnemyState {};
class AI_State_Drone_Chase_Phase2 : public EnemyState {};
class AI_State_FakeChase : public EnemyState {};
class AI_State_Fallback : public EnemyState {};
class AI_State_OnFailure : public AI_State_Fallback {};
class AI_State_Success : public AI_State_Fallback {};
class AI_State_Falling : public EnemyState {};
class AI_State_Flipping : public EnemyState {};
class AI_State_Glinted : public EnemyState {};
class AI_State_GoBackToPoint : public EnemyState {};
class AI_State_GoToPoint : public EnemyState {};
class AI_State_GoToPoint_Drone : public EnemyState {};
class AI_State_Idle : public EnemyState {};
class AI_State_Move_Search : public EnemyState {};
class AI_State_Search : public EnemyState {};
class AI_State_Sleep : public EnemyState {};
class AI_State_Spotted : public EnemyState {};
class AI_State_Tire : public EnemyState {};
class AI_State_Transition : public EnemyState {};
class AI_State_WaitAndExecute : public EnemyState {};
class AI_State_WokenUp : public EnemyState {};

// Persistent states: senses and moods that run before the current state.
class AI_PermaState : public EnemyState {};
class AI_PermaState_Civillian : public AI_PermaState {};
class AI_PermaState_Dancer : public AI_PermaState {};
class AI_PermaState_Drone : public AI_PermaState {};
class AI_PermaState_Soldier : public AI_PermaState {};

// Puts every class above in the state registry under its own name.
void RegisterEnemyStates();

}  // namespace tavlin
