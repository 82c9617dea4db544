#pragma once
// Actions that switch objects and components on and off, remove objects, copy a template into
// the scene, and fetch pooled enemies just outside the screen, once or in timed series.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/camera/scenery/spawn_dym.h"
#include "game/pools/pool.h"
#include "game/scripting/enable_targets.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// Toggles every target: objects by their own active flag, components by their enabled flag.
class GA_Enable : public GameplayAction, public IEnableTargets {
public:
    std::vector<engine::Ref<engine::Transform>> targets;
    std::vector<engine::Ref<engine::Component>> targetsmono;
    std::vector<engine::Ref<engine::Component>> targetsother;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targets", targets);
        v("targetsmono", targetsmono);
        v("targetsother", targetsother);
    }
    void PerformedAction() override;
    const std::vector<engine::Ref<engine::Transform>>& EnableTargets() const override { return targets; }
};

class GA_Enable_False : public GameplayAction {
public:
    std::vector<engine::Ref<engine::Transform>> targets;
    std::vector<engine::Ref<engine::Component>> targetsmono;
    std::vector<engine::Ref<engine::Component>> targetsother;
    bool useObjectThatTriggered = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targets", targets);
        v("targetsmono", targetsmono);
        v("targetsother", targetsother);
        v("useObjectThatTriggered", useObjectThatTriggered);
    }
    void PerformedAction() override;
};

class GA_Enable_True : public GameplayAction {
public:
    std::vector<engine::Ref<engine::Transform>> targets;
    std::vector<engine::Ref<engine::Component>> targetsmono;
    std::vector<engine::Ref<engine::Component>> targetsother;
    bool targetIsObjectThatUses = false;  // the caller joins `targets` and stays there

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("targets", targets);
        v("targetsmono", targetsmono);
        v("targetsother", targetsother);
        v("targetIsObjectThatUses", targetIsObjectThatUses);
    }
    void PerformedAction() override;
};

class GA_Destroy : public GameplayAction {
public:
    engine::Ref<engine::Transform> target;
    bool useObjectUsingAsTarget = false;
    bool destroyForGood = true;  // false: stones and bullets go, pooled objects go back, the rest is switched off

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("useObjectUsingAsTarget", useObjectUsingAsTarget);
        v("destroyForGood", destroyForGood);
    }
    void PerformedAction() override;

protected:
    void DestroyTarget(engine::Transform* t);
};

// The same, one level up: the target's parent, which also becomes the target.
class GA_DestroyParent : public GA_Destroy {
public:
    void PerformedAction() override;
};

class GA_Spawn_Prefab : public GameplayAction {
public:
    engine::Ref<engine::Transform> target;  // the template object
    engine::Vector3 point;                  // offset from this action's position

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("point", point);
    }
    void PerformedAction() override;
};

// Where both off-screen spawners put an enemy, and the fetch itself.
struct OutsideScreenSpawn {
    float spawnOffset = 0;
    float verticalOffset = 0;
    bool spawnRight = false;
    bool usePrefabZ = false;
    float zDepth = 0;
    engine::GameObject* prefabToSpawn = nullptr;
    Pool* pool = nullptr;
    // A pooled object placed beside the leading camera's view, or null (logged) without camera or pool.
    engine::GameObject* Spawn(const std::string& who) const;
    static void SnapToGround(engine::GameObject* spawned);
};

class GA_SpawnOutsideScreen : public GameplayAction {
public:
    // A plain record: the base record's text, then the cooldown.
    struct SaveData {
        std::string baseData;
        bool onCooldown = false;
        float currentCooldown = 0;
        template <class V> void SaveFields(V& v) {
            v("baseData", baseData);
            v("onCooldown", onCooldown);
            v("currentCooldown", currentCooldown);
        }
    };

    bool onCooldown = false;
    float currentCooldown = 0;
    float spawnCooldown = 0;
    float spawnOffset = 0;
    bool spawnRight = false;
    bool usePrefabZ = false;
    float zDepth = 0;
    float verticalOffset = 0;
    engine::Ref<engine::GameObject> prefabToSpawn;
    bool setSpawnedObjectAsTargetOfNextAction = false;
    bool snapIfPossible = false;
    engine::Ref<Pool> pool;
    int spawnLayer = 0;  // kept from authored data; nothing reads it

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("spawnCooldown", spawnCooldown);
        v("spawnOffset", spawnOffset);
        v("spawnRight", spawnRight);
        v("usePrefabZ", usePrefabZ);
        v("zDepth", zDepth);
        v("verticalOffset", verticalOffset);
        v("prefabToSpawn", prefabToSpawn);
        v("setSpawnedObjectAsTargetOfNextAction", setSpawnedObjectAsTargetOfNextAction);
        v("snapIfPossible", snapIfPossible);
        v("pool", pool);
        v("spawnLayer", spawnLayer);
    }
    void PerformedAction() override;
    void ExecuteStep(float dt) override;
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

class GA_SpawnOutsideScreenIntervals : public GameplayAction {
public:
    // Keys after the base record's: onCooldown, currentCooldown, currentSpanNumber, activated.
    struct SavedData : GameplayActionSaveData {
        bool onCooldown = false;
        float currentCooldown = 0;
        int currentSpanNumber = 0;
        bool activated = false;
        engine::ordered_json ToJson() const override;
        bool ReadJson(const engine::ordered_json& j, std::string_view context) override;
    };

    int howManyObjects = -1;  // below 0: no limit
    int currentSpanNumber = 0;
    bool onCooldown = false;
    float currentCooldown = 0;
    bool activated = false;
    float spawnInterval = 0;
    float spawnOffset = 0;
    float verticalOffset = 0;
    bool spawnRight = false;
    bool usePrefabZ = false;
    float zDepth = 0;
    engine::Ref<engine::GameObject> prefabToSpawn;
    engine::Ref<GameplayAction> onSpawnAction;
    bool snapIfPossible = false;
    engine::Ref<Pool> pool;
    int spawnLayer = 0;  // kept from authored data; nothing reads it

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("howManyObjects", howManyObjects);
        v("spawnInterval", spawnInterval);
        v("spawnOffset", spawnOffset);
        v("verticalOffset", verticalOffset);
        v("spawnRight", spawnRight);
        v("usePrefabZ", usePrefabZ);
        v("zDepth", zDepth);
        v("prefabToSpawn", prefabToSpawn);
        v("onSpawnAction", onSpawnAction);
        v("snapIfPossible", snapIfPossible);
        v("pool", pool);
        v("spawnLayer", spawnLayer);
    }
    void PerformedAction() override;
    void ExecuteStep(float dt) override;
    void StopSpawning() { activated = false; }
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    void SpawnOne();
};

class GA_StopOutsideScreenSpawn : public GameplayAction {
public:
    engine::Ref<GA_SpawnOutsideScreenIntervals> gaSpawnIntervals;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("gaSpawnIntervals", gaSpawnIntervals);
    }
    void PerformedAction() override;
};

class GA_SetDymSpawn : public GameplayAction {
public:
    engine::Ref<Spawn_Dym> dym;
    bool setTo = false;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("dym", dym);
        v("setTo", setTo);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
