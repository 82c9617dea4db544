#pragma once
// The enemy states a checkpoint can name, every one with the save interface (AI_State_Glinted
// and AI_State_Drone_Chase included, so an enemy saved in one of those comes back in it rather
// than with no state at all), and the registry that makes them by name.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "game/enemies/ai_behaviour.h"
#include "game/enemies/ai_perma_states.h"
#include "game/enemies/ai_scripted_states.h"
#include "game/enemies/ai_state_aim.h"
#include "game/enemies/ai_state_arrest.h"
#include "game/enemies/ai_state_block.h"
#include "game/enemies/ai_state_chase.h"
#include "game/enemies/ai_state_dance.h"
#include "game/enemies/ai_state_drone_chase.h"
#include "game/enemies/ai_state_glinted.h"
#include "game/enemies/ai_state_search.h"
#include "game/enemies/ai_state_sleep.h"
#include "game/enemies/ai_state_tire.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/enemies/enemy_moving_states.h"
#include "game/enemies/list_of_strings.h"
#include "game/save/guid_touple.h"

namespace tavlin {

// Puts every enemy state in the state registry under its own name.
void RegisterEnemyStates();

}  // namespace tavlin
