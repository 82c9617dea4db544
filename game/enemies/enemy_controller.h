#pragma once
// EnemyController: a walking enemy. So far only found among a trigger's parents for an enemy's
// item zone.
#include "engine/object/game_object.h"

namespace tavlin {

class EnemyController : public engine::Behaviour {};

}  // namespace tavlin
