#pragma once
// Pool: hands out copies of one template object instead of creating and destroying them, and
// keeps a bounded stack of free ones (at most MAX - 1). Free objects are inactive children of
// the pool; handed-out ones are wherever their user put them.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/pools/poolable.h"
#include "game/core/save_state.h"

namespace tavlin {

class Pool : public engine::Behaviour, public ISaveState {
public:
    // Larger values are refused: the slot array is made once, whole.
    static constexpr int kMaxSlots = 1 << 20;

    int MAX = 10;                                        // slot count; the stack keeps MAX - 1 free objects
    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;  // every object of the pool
    engine::Ref<engine::GameObject> pooledPrefab;        // the template that is copied
    bool saveCurrent = false;                            // checkpoints store the free count
    bool spawnOnStart = false;                           // fill the stack when the pool is created

    // Run-time: slot 0 unused, free objects in 1..current, the top at current.
    std::vector<engine::Ref<engine::GameObject>> unusedObjects;
    int current = 0;

    template <class V> void Fields(V& v) {
        v("MAX", MAX);
        v("spawnedObjects", spawnedObjects);
        v("pooledPrefab", pooledPrefab);
        v("saveCurrent", saveCurrent);
        v("spawnOnStart", spawnOnStart);
    }

    // A free object (activated) or a new copy; its component of type T (null when it has none).
    template <class T> T* Fetch() {
        engine::GameObject* o = FetchObject();
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::GameObject* FetchObject();
    // Takes an object back, also one this pool did not make; a full stack destroys it.
    void Return(engine::GameObject* obj);
    bool IsFree(const engine::GameObject* obj) const;

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Awake() override;

private:
    engine::GameObject* MakeCopy();
    void SetFree(engine::GameObject* obj, bool free);
};

}  // namespace tavlin
