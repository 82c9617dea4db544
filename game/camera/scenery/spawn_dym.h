#pragma once
// Spawn_Dym: the smoke-puff spawner. Only what the smoke action switches exists yet: whether it
// spawns, and one wave of three puffs (counted and logged).
#include "engine/object/game_object.h"

namespace tavlin {

class Spawn_Dym : public engine::Behaviour {
public:
    bool spawning = false;
    int wavesSpawned = 0;

    template <class V> void Fields(V& v) { v("spawning", spawning); }

    void SpawnWave();
};

}  // namespace tavlin
