#pragma once
// The drone states a checkpoint can name, by their saved class names.
#include "game/enemies/drones/drone_attack_states.h"
#include "game/enemies/drones/drone_patrol_states.h"

namespace tavlin {

void RegisterDroneStates();

}  // namespace tavlin
