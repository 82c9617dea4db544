#pragma once
// NonAllocQuery: what the allocation-free physics queries share. Both buffers are made once;
// a query writes its raw results into colliderBuffer and Keep copies those of an accepted tag
// into filteredColliders, in raw order. The setters return the query so calls chain.
#include <string>
#include <vector>

#include "engine/physics/raycast_hit_2d.h"
#include "game/core/tag_filter.h"

namespace tavlin {

template <class Derived, class Result>
class NonAllocQuery {
public:
    std::vector<Result> colliderBuffer;     // raw results of the last query
    std::vector<Result> filteredColliders;  // kept results, in raw order
    int n = 0;
    int filteredN = 0;
    int mask;
    int currentIdx = -1;

    Derived& SetTagCheck(std::vector<std::string> tags) {
        tags_.Set(std::move(tags));
        return static_cast<Derived&>(*this);
    }
    Derived& SetLayerMask(int layerMask) {
        mask = layerMask;
        return static_cast<Derived&>(*this);
    }
    Derived& SetLayerMask(const std::vector<std::string>& layerNames) {
        mask = static_cast<int>(LayerMaskOf(layerNames));
        return static_cast<Derived&>(*this);
    }
    bool HasTags(const Result& r) const { return tags_.Accepts(ColliderOf(r)); }

    // Moves the cursor on; true while it stands on a kept result.
    bool GetNext() {
        if (currentIdx < filteredN) ++currentIdx;
        return currentIdx < filteredN;
    }
    // The kept result at the cursor; an empty one outside them.
    Result CurrentCollider() const {
        if (currentIdx < 0 || currentIdx >= filteredN) return Result{};
        return filteredColliders[static_cast<size_t>(currentIdx)];
    }

protected:
    NonAllocQuery(int bufferSize, int initialMask)
        : colliderBuffer(QueryBufferSize(bufferSize), Result{}), filteredColliders(colliderBuffer.size(), Result{}),
          mask(initialMask) {}

    bool Keep(int rawCount) {
        n = rawCount;
        filteredN = 0;
        currentIdx = -1;
        for (int i = 0; i < n; ++i)
            if (HasTags(colliderBuffer[static_cast<size_t>(i)]))
                filteredColliders[static_cast<size_t>(filteredN++)] = colliderBuffer[static_cast<size_t>(i)];
        return filteredN > 0;
    }

private:
    static const engine::Collider2D* ColliderOf(const engine::RaycastHit2D& hit) { return hit.collider; }
    static const engine::Collider2D* ColliderOf(const engine::Collider2D* c) { return c; }

    TagFilter tags_;
};

}  // namespace tavlin
