/*
 * Spawns pooled puffs on a timer or in waves and tracks those that are out. Spawn fetches a puff,
 * places it, lists it in live_ and starts Puff, which waits for Detonate to return it and then
 * removes it from the list. These routines run on the spawner, so OnDisable can stop them and
 * return the listed puffs itself.
 */
#include "game/camera/scenery/spawn_dym.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "game/pools/pool.h"

namespace tavlin {

engine::Routine Allow_Destruction::Detonate(float v) {
    engine::Ref<Allow_Destruction> self = this;
    co_await engine::WaitForSeconds{v};
    // The puff may be destroyed during the wait, so both it and its pool are checked again.
    if (self && self->myGod) self->myGod->Return(self->gameObject());
}

void Spawn_Dym::Awake() { live_.reserve(16); }

void Spawn_Dym::Update() {
    if (!spawning) return;
    f += engine::Time::deltaTime();
    if (f > fmax) {
        Spawn();
        // The excess is dropped, not carried over: with fmax 0.5 and frames of 0.2 s, a puff comes
        // at 0.6 and counting restarts from 0.
        f = 0;
    }
}

void Spawn_Dym::Spawn() {
    Pool* pool = GetComponent<Pool>();
    Allow_Destruction* puff = pool ? pool->Fetch<Allow_Destruction>() : nullptr;
    if (!puff) return;
    // The integer range leaves out its upper end, hence the + 1 that lets 6 come up.
    const float offset = static_cast<float>(engine::Random::Range(kMinOffset, kMaxOffset + 1));
    puff->transform()->SetPosition(transform()->position() + engine::Vector3{offset, 0, 0});
    puff->myGod = pool;
    live_.emplace_back(puff->gameObject());
    StartRoutine(Puff(puff));
}

engine::Routine Spawn_Dym::Puff(engine::Ref<Allow_Destruction> puff) {
    if (!puff) co_return;
    // Kept separately, because the puff component may be gone by the time the wait ends.
    engine::Ref<engine::GameObject> object = puff->gameObject();
    co_await puff->Detonate(kPuffSeconds);
    Forget(object.get());
}

void Spawn_Dym::Forget(engine::GameObject* puff) {
    // Puffs destroyed meanwhile go from the list too.
    live_.erase(std::remove_if(live_.begin(), live_.end(), [puff](const auto& p) { return !p || p.get() == puff; }),
                live_.end());
}

void Spawn_Dym::SpawnWave() {
    ++wavesSpawned;
    engine::Log::Info("Smoke " + name() + " spawns a wave of 3 puffs");
    // A wave ignores spawning and leaves the timer alone; it may yield fewer than three puffs when
    // the pool gives none.
    for (int i = 0; i < 3; ++i) Spawn();
}

void Spawn_Dym::OnDisable() {
    // Disabling does not stop the routines that would return the puffs; take them back now.
    StopAllRoutines();
    // With the routines stopped first, none of them can later return a puff that the pool has
    // already handed out again.
    Pool* pool = GetComponent<Pool>();
    for (auto& puff : live_)
        if (puff && pool) pool->Return(puff.get());
    live_.clear();
}

}  // namespace tavlin
