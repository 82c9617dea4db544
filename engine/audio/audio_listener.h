#pragma once
// AudioListener: the ears of a camera rig (only the leading one is enabled). The master volume
// and pause are global, as there is one output.
#include <algorithm>
#include <vector>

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
        enabled_.clear();
    }
    // The ears positional sounds are heard from: the listener enabled last that still is
    // (the leading camera rig's); null when none is.
    static AudioListener* current() { return enabled_.empty() ? nullptr : enabled_.back(); }

    void OnEnable() override {
        Forget();
        enabled_.push_back(this);
    }
    void OnDisable() override { Forget(); }
    void OnDestroy() override { Forget(); }

    template <class V>
    void Fields(V&) {}

private:
    void Forget() { enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end()); }

    static inline std::vector<AudioListener*> enabled_;
    static inline float volume_ = 1;
    static inline bool pause_ = false;
};

}  // namespace engine
