/*
 * Searches a record's tags and sound events from the front; the returned pointer aims into
 * soundEvents, so changing that vector can invalidate it.
 */
#include "game/characters/animation_data.h"

#include <algorithm>

namespace tavlin {

bool AnimAndSoundData::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

const SoundEvent* AnimAndSoundData::FindSoundEvent(std::string_view spineEventName) const {
    for (const SoundEvent& e : soundEvents)
        if (e.spineEventName == spineEventName) return &e;
    return nullptr;
}

}  // namespace tavlin
