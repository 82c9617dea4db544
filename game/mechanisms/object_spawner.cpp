/*
 * Runs a repeating timetable that brings objects into the stage. Update counts time and calls
 * Spawn when the current interval is over; Spawn gets an object from Place, sets its parent, runs
 * the actions and hands enemies to TuneWalker. Place either moves the remembered object back or
 * fetches one from the pool. The timer and its index are saved, and ClampTimer guards the index
 * after loading.
 */
#include "game/mechanisms/object_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/enemies/ai_behaviour_orders.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_order_starters.h"
#include "game/pools/pool.h"
#include "game/save/save_record.h"
#include "game/scripting/gameplay_action.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

struct ObjectSpawnerSavedData {
    float currentTime = 0;
    int currentTimer = 0;

    template <class V> void SaveFields(V& v) {
        v("currentTime", currentTime);
        v("currentTimer", currentTimer);
    }
};

}  // namespace

// With three intervals, 7 becomes 2 and -1 becomes 0; an empty list also gives 0.
void ObjectSpawner::ClampTimer() {
    const int last = static_cast<int>(timeList.size()) - 1;
    currentTimer = std::clamp(currentTimer, 0, std::max(last, 0));
}

void ObjectSpawner::Start() {
    // Without any interval the spawner falls back to one spawn per second.
    if (timeList.empty()) timeList.push_back(1);
    ClampTimer();
    currentmaxTime = timeList[static_cast<size_t>(currentTimer)];
    // The pool must know its template before the first fetch.
    if (Pool* p = pool.get()) p->pooledPrefab = objectToSpawn;
}

void ObjectSpawner::Update() {
    if (!ReadinessGate::gameplayReady() || timeList.empty()) return;
    currentTime += engine::Time::deltaTime();
    if (currentTime <= currentmaxTime) return;
    // Time beyond the interval is dropped, not carried over. With intervals 2 and 5, starting at
    // index 0, spawns come after about 2 s, then 5 s, then 2 s again.
    currentTime = 0;
    currentTimer = (currentTimer + 1) % static_cast<int>(timeList.size());
    currentmaxTime = timeList[static_cast<size_t>(currentTimer)];
    Spawn();
}

engine::GameObject* ObjectSpawner::Place() {
    const engine::Vector3 at = transform()->position();
    if (engine::GameObject* again = spawned.get()) {
        const engine::Vector3 own = again->transform()->position();
        // The reused object keeps its own depth, while a fetched one takes the template's.
        again->transform()->SetPosition({at.x, at.y, own.z});
        return again;
    }
    Pool* p = pool.get();
    if (!p) {
        engine::Log::Error("ObjectSpawner '" + name() + "' has no pool: nothing spawned");
        return nullptr;
    }
    engine::GameObject* o = p->FetchObject();
    if (!o) return nullptr;
    const engine::GameObject* model = objectToSpawn.get();
    const float z = model ? model->transform()->position().z : o->transform()->position().z;
    o->transform()->SetPosition({at.x, at.y, z});
    if (leaveRotation && model) o->transform()->SetRotation(model->transform()->rotation());
    // Remembering it makes later calls take the branch above, with no further fetch.
    if (loopOneObject) spawned = o;
    return o;
}

// Objects without an EnemyController are left as they are. An enemy gets the spawner's speed as
// both current and top speed, and its StartBehaviour goes on to the Goto order on this spawner.
void ObjectSpawner::TuneWalker(engine::GameObject* o) {
    auto* enemy = o->GetComponent<EnemyController>();
    if (!enemy) return;
    if (CharacterMotor* motor = enemy->motor.get()) {
        motor->currentmaxSpeed = speed;
        motor->maxSpeed = speed;
    }
    if (auto* starter = o->GetComponent<StartBehaviour>()) starter->nextBehaviour = GetComponent<AI_Behaviour_Goto>();
}

void ObjectSpawner::Spawn() {
    engine::GameObject* o = Place();
    if (!o) return;
    o->transform()->SetParent(setThisAsObjectParent ? transform() : nullptr, true);
    if (autoUseGameplayAction)
        if (auto* a = o->GetComponentInChildren<GameplayAction>()) a->Action(o);
    if (GameplayAction* sound = spawnSound.get()) {
        // The same sound goes with every spawn, so it must not wear out after the first.
        sound->oneTime = false;
        sound->Action(o);
    }
    // This action receives the spawner itself, unlike the two above, which receive the spawned
    // object.
    if (GameplayAction* a = onSpawned.get()) a->Action(gameObject());
    TuneWalker(o);
}

std::string ObjectSpawner::ProcessSave() {
    ObjectSpawnerSavedData r;
    r.currentTime = currentTime;
    r.currentTimer = currentTimer;
    return RecordText(r);
}

void ObjectSpawner::RestoreFromSave(const std::string& savedData) {
    ObjectSpawnerSavedData r;
    // An unreadable record leaves the present state untouched.
    if (!ReadRecordText(savedData, r, "save of ObjectSpawner")) return;
    currentTime = r.currentTime;
    currentTimer = r.currentTimer;
    ClampTimer();
    // Forgets the reused object, so the next spawn fetches from the pool.
    spawned = nullptr;
}

}  // namespace tavlin
