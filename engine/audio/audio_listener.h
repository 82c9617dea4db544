#pragma once
// AudioListener: the ears of a camera rig (only the leading one is enabled). The master volume
// and pause are global, as there is one output.
#include "engine/object/component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume() { return volume_; }
    static void SetVolume(float volume) { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    // While paused, sources stand still.
    static bool pause() { return pause_; }
    static void SetPause(bool pause) { pause_ = pause; }
    static void Reset() {
        volume_ = 1;
        pause_ = false;
    }

    template <class V>
    void Fields(V&) {}

private:
    static inline float volume_ = 1;
    static inline bool pause_ = false;
};

}  // namespace engine
