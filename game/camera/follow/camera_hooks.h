#pragma once
// The six points at which extensions change the follow camera's motion and zoom. Each hook has
// an order number; a camera runs its hooks of one kind from the lowest number up.
#include <algorithm>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace tavlin {

class IPreMover {
public:
    virtual ~IPreMover() = default;
    virtual void PreMove(float deltaTime) = 0;
    virtual int PrMOrder() const = 0;
};
class IPositionDeltaChanger {
public:
    virtual ~IPositionDeltaChanger() = default;
    virtual engine::Vector3 AdjustDelta(float deltaTime, engine::Vector3 originalDelta) = 0;
    virtual int PDCOrder() const = 0;
};
class IPositionOverrider {
public:
    virtual ~IPositionOverrider() = default;
    virtual engine::Vector3 OverridePosition(float deltaTime, engine::Vector3 originalPosition) = 0;
    virtual int POOrder() const = 0;
};
class ISizeDeltaChanger {
public:
    virtual ~ISizeDeltaChanger() = default;
    virtual float AdjustSize(float deltaTime, float originalDelta) = 0;
    virtual int SDCOrder() const = 0;
};
class ISizeOverrider {
public:
    virtual ~ISizeOverrider() = default;
    virtual float OverrideSize(float deltaTime, float originalSize) = 0;
    virtual int SOOrder() const = 0;
};
class IPostMover {
public:
    virtual ~IPostMover() = default;
    virtual void PostMove(float deltaTime) = 0;
    virtual int PMOrder() const = 0;
};

inline int HookOrder(const IPreMover& h) { return h.PrMOrder(); }
inline int HookOrder(const IPositionDeltaChanger& h) { return h.PDCOrder(); }
inline int HookOrder(const IPositionOverrider& h) { return h.POOrder(); }
inline int HookOrder(const ISizeDeltaChanger& h) { return h.SDCOrder(); }
inline int HookOrder(const ISizeOverrider& h) { return h.SOOrder(); }
inline int HookOrder(const IPostMover& h) { return h.PMOrder(); }

// One hook list. Each entry keeps a handle to the component behind the hook, so an extension
// destroyed without removing itself is skipped instead of called.
template <class Hook>
class HookList {
public:
    void Add(Hook* hook, engine::Component* owner) {
        if (hook) entries_.push_back({hook, owner});
    }
    bool Remove(const Hook* hook) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [hook](const Entry& e) { return e.hook == hook; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    // Stable: equal numbers keep the order in which they were added.
    void Sort() {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return HookOrder(*a.hook) < HookOrder(*b.hook); });
    }
    template <class Fn> void ForEach(Fn&& fn) const {
        for (const Entry& e : entries_)
            if (e.owner) fn(*e.hook);
    }
    size_t size() const { return entries_.size(); }
    Hook* at(size_t i) const { return entries_[i].hook; }

private:
    struct Entry {
        Hook* hook;
        engine::Ref<engine::Component> owner;
    };
    std::vector<Entry> entries_;
};

}  // namespace tavlin
