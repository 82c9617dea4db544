#pragma once
// TagFilter: the accepted tags of an allocation-free query; with no list every collider counts.
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace tavlin {

class TagFilter {
public:
    void Set(std::vector<std::string> tags) { tags_ = std::move(tags); }
    void Clear() { tags_.reset(); }
    bool Accepts(const engine::Collider2D* collider) const {
        if (!tags_) return true;
        if (!collider) return false;
        for (const std::string& t : *tags_)
            if (collider->CompareTag(t)) return true;
        return false;
    }

private:
    std::optional<std::vector<std::string>> tags_;
};

// A buffer length from an authored size; a negative one is logged and gives an empty buffer.
size_t QueryBufferSize(int bufferSize);

// The mask of the named layers; unknown names add nothing.
uint32_t LayerMaskOf(const std::vector<std::string>& layerNames);

}  // namespace tavlin
