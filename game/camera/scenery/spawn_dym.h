#pragma once
// Spawn_Dym: a smoke spawner. While `spawning`, a puff from the object's own pool comes out every
// `fmax` seconds at a whole-unit offset from -3 to 6 along x, and goes back to the pool 2.6 s
// later. The smoke action switches it and asks for a wave of three puffs at once. Disabled, the
// spawner takes its puffs back at once.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class Pool;

// A pooled puff: it knows the pool it goes back to.
class Allow_Destruction : public engine::Behaviour {
public:
    engine::Ref<Pool> myGod;

    // Waits `v` seconds, then returns the puff to `myGod`. Run it on a host that outlives the puff.
    engine::Routine Detonate(float v);
};

class Spawn_Dym : public engine::Behaviour {
public:
    static constexpr float kPuffSeconds = 2.6f;
    static constexpr int kMinOffset = -3, kMaxOffset = 6;  // whole units along x, both included

    engine::Ref<engine::GameObject> dym;
    float fmax = 0.5f;  // seconds between puffs
    float f = 0;
    bool spawning = false;
    int wavesSpawned = 0;

    template <class V> void Fields(V& v) {
        v("dym", dym);
        v("fmax", fmax);
        v("spawning", spawning);
    }

    void Spawn();
    void SpawnWave();
    // The puffs out now.
    int livePuffs() const { return static_cast<int>(live_.size()); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine Puff(engine::Ref<Allow_Destruction> puff);
    void Forget(engine::GameObject* puff);

    std::vector<engine::Ref<engine::GameObject>> live_;
};

}  // namespace tavlin
