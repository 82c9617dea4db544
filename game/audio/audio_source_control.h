#pragma once
// AudioSourceControl: positional clip playback through the audio sources on its object. A clip
// plays on the first source that is not playing; with none free nothing plays.
#include <string>
#include <string_view>

#include "engine/object/game_object.h"

namespace engine {
class AudioClip;
}

namespace tavlin {

class AudioSourceControl : public engine::Behaviour {
public:
    // False when the clip is none or no source is free. stopOther stops the other sources
    // first; fade, fadeTime and group are kept for the mixer, which plays clips at once.
    bool Play(engine::AudioClip* clip, bool stopOther = false, bool fade = false, float fadeTime = 0,
              int group = 0);
    // The clip by its asset name; none when it is not loaded.
    bool Play(std::string_view clipName, bool stopOther = false);
};

// SoundWhenHit: a surface whose `sound` a stone plays when it hits it.
class SoundWhenHit : public engine::Behaviour {
public:
    std::string sound;  // audio clip name

    template <class V> void Fields(V& v) { v("sound", sound); }
};

}  // namespace tavlin
