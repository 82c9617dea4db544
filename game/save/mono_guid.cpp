/*
 * Gives a component its GUID, parsed on demand from the scene text or newly generated.
 */
#include "game/save/mono_guid.h"

#include "engine/core/log.h"
#include "engine/io/guid.h"
#include "game/save/string_touple.h"

namespace tavlin {

const std::string& MonoGuid::guid() {
    if (cached_.empty()) cached_ = kEmptyGuid;
    // The text is read only while the cached value is all zeros, so once a GUID is cached, later
    // changes to guidAsString have no effect here.
    if (cached_ == kEmptyGuid && !guidAsString.empty()) {
        if (engine::Guid::IsGuid(guidAsString)) {
            cached_ = guidAsString;
        } else if (!reported_) {
            reported_ = true;
            engine::Log::Error("MonoGuid on '" + name() + "': '" + guidAsString + "' is not a GUID");
        }
    }
    return cached_;
}

void MonoGuid::GenerateGuid() {
    cached_ = engine::Guid::NewGuid();
    guidAsString = cached_;
}

}  // namespace tavlin
