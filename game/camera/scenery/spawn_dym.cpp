#include "game/camera/scenery/spawn_dym.h"

#include "engine/core/log.h"

namespace tavlin {

void Spawn_Dym::SpawnWave() {
    ++wavesSpawned;
    engine::Log::Info("Smoke " + name() + " spawns a wave of 3 puffs");
}

}  // namespace tavlin
