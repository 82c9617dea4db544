#pragma once
// AudioAgent: where a camera rig listens from. Agents with an audio listener are listed; the
// positional clip areas track every agent and hear only enabled ones (a rig enables its agent
// with itself).
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class AudioListener;
}

namespace tavlin {

class AudioSourceControl;

class AudioAgent : public engine::Behaviour {
public:
    static const std::vector<engine::Ref<AudioAgent>>& agents() { return agents_; }
    static AudioAgent* current() { return current_.get(); }
    // None or the current one: ignored. Otherwise every listed agent is disabled and the new
    // one becomes current and enabled.
    static void SetCurrent(AudioAgent* agent);

    engine::Ref<engine::AudioListener> listener;

    // 2D distance from the control to the current agent; infinity without one.
    static float DistanceToCurrentAgent(const AudioSourceControl* control);

    void Awake() override;
    void OnDestroy() override;

private:
    static void EnsureResetHook();
    static inline std::vector<engine::Ref<AudioAgent>> agents_;
    static inline engine::Ref<AudioAgent> current_;
};

}  // namespace tavlin
