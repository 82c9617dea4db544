#pragma once
// What plays the sound. The sound engine front (sound_engine.h) hands out playing ids, keeps
// parameters, switches, states and banks, and makes the callbacks; a backend only hears about
// each call in order. The default one, SoundRecorder, plays nothing and logs.
#include <string_view>

#include "engine/sound/sound_call.h"

namespace engine {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Every call, in the order the game made it, already checked by the front.
    virtual void OnCall(const SoundCall& call) = 0;
    // The engine was reset: forget everything.
    virtual void Reset() {}
};

}  // namespace engine
