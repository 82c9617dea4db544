/*
 * Turns the authored settings of a query, its buffer size and layer names, into a length and a bit
 * mask.
 */
#include "game/core/tag_filter.h"

#include "engine/core/log.h"
#include "engine/scene/build_settings.h"

namespace tavlin {

size_t QueryBufferSize(int bufferSize) {
    if (bufferSize < 0) {
        engine::Log::Error("Query buffer size " + std::to_string(bufferSize) + " is negative; the query finds nothing");
        return 0;
    }
    return static_cast<size_t>(bufferSize);
}

uint32_t LayerMaskOf(const std::vector<std::string>& layerNames) {
    uint32_t mask = 0;
    for (const std::string& name : layerNames) {
        int layer = engine::BuildSettings::NameToLayer(name);
        // Shifting by 32 or more is undefined, hence the range test; layers 0 and 3 give binary
        // 1001.
        if (layer >= 0 && layer < 32) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace tavlin
