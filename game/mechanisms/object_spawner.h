#pragma once
// ObjectSpawner: puts copies of one object into the stage on a repeating timetable, from a pool,
// or moves one single object back each time. Spawned walkers take the spawner's speed and route.
// Checkpoints keep its place in the timetable.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/core/save_state.h"
#include "game/pools/pool.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class ObjectSpawner : public engine::Behaviour, public ISaveState {
public:
    float speed = 10;                                  // given to a spawned enemy
    engine::Ref<engine::GameObject> objectToSpawn;     // also the pool's template
    std::vector<float> timeList;                       // seconds between spawns, in turn
    int currentTimer = 0;                              // index of the interval now running
    float currentmaxTime = 0;                          // its length
    float currentTime = 0;                             // seconds since the last spawn
    bool autoUseGameplayAction = false;
    bool loopOneObject = false;
    bool setThisAsObjectParent = true;
    engine::Ref<engine::GameObject> spawned;           // the one object reused with loopOneObject
    bool leaveRotation = false;
    engine::Ref<GameplayAction> spawnSound;            // posted on each spawned object
    engine::Ref<GameplayAction> onSpawned;
    engine::Ref<Pool> pool;

    template <class V> void Fields(V& v) {
        v("speed", speed);
        v("objectToSpawn", objectToSpawn);
        v("timeList", timeList);
        v("currentTimer", currentTimer);
        v("currentTime", currentTime);
        v("autoUseGameplayAction", autoUseGameplayAction);
        v("loopOneObject", loopOneObject);
        v("setThisAsObjectParent", setThisAsObjectParent);
        v("leaveRotation", leaveRotation);
        v("spawnSound", spawnSound);
        v("onSpawned", onSpawned);
        v("pool", pool);
    }

    void Start() override;
    void Update() override;
    void Spawn();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    // Keeps currentTimer inside the list (scenes and saves may hold any number).
    void ClampTimer();
    engine::GameObject* Place();
    void TuneWalker(engine::GameObject* o);
};

}  // namespace tavlin
