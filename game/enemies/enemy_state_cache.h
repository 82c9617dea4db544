#pragma once
// EnemyStateCache: the states an enemy's orders switch it into, handed out again (see
// game/core/state_cache.h).
#include "game/core/state_cache.h"

namespace tavlin {

class EnemyController;
using EnemyStateCache = StateCache<EnemyController>;

}  // namespace tavlin
