#include "game/pools/pool.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/scene/prefab.h"

namespace tavlin {

using engine::GameObject;

void Pool::Awake() {
    if (MAX < 1 || MAX > kMaxSlots) {
        engine::Log::Error("Pool " + name() + ": MAX " + std::to_string(MAX) + " is outside 1.." +
                           std::to_string(kMaxSlots) + "; using 10");
        MAX = 10;
    }
    unusedObjects.assign(static_cast<size_t>(MAX), nullptr);
    current = 0;
    if (!spawnedObjects.empty()) {
        // Authored objects are free as they stand: neither deactivated nor moved.
        int n = std::min(static_cast<int>(spawnedObjects.size()), MAX - 1);
        for (int i = 0; i < n; ++i) {
            GameObject* o = spawnedObjects[static_cast<size_t>(i)].get();
            unusedObjects[static_cast<size_t>(current + 1)] = o;
            ++current;
            if (!o) continue;
            if (auto* p = o->GetComponent<IPoolable>()) p->SetPool(this);
            SetFree(o, true);
        }
    } else if (spawnOnStart) {
        for (int i = 0; i < MAX - 1; ++i)
            if (GameObject* o = MakeCopy()) Return(o);
    }
}

GameObject* Pool::FetchObject() {
    // The slot keeps its object: a restored free count brings back the objects that were free
    // at the checkpoint. A destroyed entry on top, or one already handed out (a restored count
    // can reach a slot whose object went out since), is passed over.
    while (current >= 1) {
        GameObject* top = unusedObjects[static_cast<size_t>(current)].get();
        const bool usable = top && !top->IsDestroyPending() && IsFree(top);
        --current;
        if (!usable) continue;
        SetFree(top, false);
        top->SetActive(true);
        return top;
    }
    return MakeCopy();
}

GameObject* Pool::MakeCopy() {
    GameObject* original = pooledPrefab.get();
    if (!original) {
        engine::Log::Error("Pool " + name() + " has no object to copy");
        return nullptr;
    }
    if (engine::CopyHoldsCopier(original, gameObject())) {
        // Each copy would hold a pool copying again.
        engine::Log::Error("Pool " + name() + ": the object to copy holds the pool itself; nothing is copied");
        return nullptr;
    }
    GameObject* copy = engine::Instantiate(original, nullptr, true);
    if (!copy) return nullptr;
    spawnedObjects.emplace_back(copy);
    copy->transform()->SetParent(transform(), true);
    // A template kept inactive in the scene must not give inactive copies.
    copy->SetActive(true);
    if (auto* p = copy->GetComponent<IPoolable>()) p->SetPool(this);
    return copy;
}

void Pool::Return(GameObject* obj) {
    if (!obj) return;
    obj->transform()->SetParent(transform(), true);
    obj->SetActive(false);
    obj->transform()->SetPosition(transform()->position());
    if (IsFree(obj)) return;  // already on the stack: pushing it again would hand it out twice
    if (current >= MAX - 1) {
        auto it = std::find(spawnedObjects.begin(), spawnedObjects.end(), obj);
        if (it != spawnedObjects.end()) spawnedObjects.erase(it);
        engine::Destroy(obj);
        return;
    }
    ++current;
    unusedObjects[static_cast<size_t>(current)] = obj;
    SetFree(obj, true);
}

bool Pool::IsFree(const GameObject* obj) const {
    if (!obj) return false;
    if (auto* p = obj->GetComponent<IPoolable>()) return p->freeInPool_;
    for (int i = 1; i <= current; ++i)
        if (unusedObjects[static_cast<size_t>(i)] == obj) return true;
    return false;
}

void Pool::SetFree(GameObject* obj, bool free) {
    if (auto* p = obj->GetComponent<IPoolable>()) p->freeInPool_ = free;
}

std::string Pool::ProcessSave() { return saveCurrent ? std::to_string(current) : std::string(); }

void Pool::RestoreFromSave(const std::string& savedData) {
    if (saveCurrent) {
        if (savedData.empty()) return;
        int value = 0;
        auto [end, ec] = std::from_chars(savedData.data(), savedData.data() + savedData.size(), value);
        if (ec != std::errc() || end != savedData.data() + savedData.size() || value < 0 || value > MAX - 1) {
            engine::Log::Error("Pool " + name() + ": bad free count in save record");
            return;
        }
        current = value;
        // The slots stay as they are; the free flags follow the restored stack (an object in
        // a slot at or below the count is free, whatever slot above also names it).
        for (size_t i = 1; i < unusedObjects.size(); ++i)
            if (GameObject* o = unusedObjects[i].get()) SetFree(o, false);
        for (int i = 1; i <= current; ++i)
            if (GameObject* o = unusedObjects[static_cast<size_t>(i)].get()) SetFree(o, true);
        return;
    }
    // Everything out in the scene comes back, last first; what is free already stays put.
    std::vector<engine::Ref<GameObject>> objects = spawnedObjects;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* o = it->get();
        if (!o || IsFree(o)) continue;
        if (auto* p = o->GetComponent<IPoolable>()) p->ReturnToPool();
    }
}

}  // namespace tavlin
