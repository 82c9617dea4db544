#pragma once
// One entry of an animation record's sound list: the skeletal animation event that posts a
// sound-engine event.
#include <string>

namespace tavlin {

struct SoundEvent {
    std::string spineEventName;  // the animation event's name in the skeleton data
    std::string wwiseEventName;  // the sound-engine event posted on the animated object

    template <class V>
    void Fields(V& v) {
        v("spineEventName", spineEventName);
        v("wwiseEventName", wwiseEventName);
    }
};

}  // namespace tavlin
