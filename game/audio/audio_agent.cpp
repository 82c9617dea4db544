/*
 * Keeps one program-wide list of agents that have a listener, plus the current agent, and moves
 * the enabled flag between them. Awake lists an agent and OnDestroy removes it, along with
 * references that have gone empty. A reset hook clears both statics.
 */
#include "game/audio/audio_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_listener.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "game/audio/audio_source_control.h"

namespace tavlin {

void AudioAgent::EnsureResetHook() {
    // The initialiser of a local static runs once, so the hook is added by the first agent to wake
    // and not again.
    static const bool hooked = [] {
        engine::Engine::AddResetHook("AudioAgent", [] {
            agents_.clear();
            current_ = nullptr;
        });
        return true;
    }();
    (void)hooked;
}

void AudioAgent::Awake() {
    EnsureResetHook();
    listener = GetComponent<engine::AudioListener>();
    if (listener && std::find(agents_.begin(), agents_.end(), engine::Ref<AudioAgent>(this)) == agents_.end())
        agents_.emplace_back(this);
}

void AudioAgent::OnDestroy() {
    std::erase_if(agents_, [this](const engine::Ref<AudioAgent>& a) { return !a || a.get() == this; });
}

void AudioAgent::SetCurrent(AudioAgent* agent) {
    if (!agent || agent == current_.get()) return;
    for (auto& a : agents_)
        if (a) a->SetEnabled(false);
    current_ = agent;
    // Must follow the loop, which disables the new agent too when it is listed.
    agent->SetEnabled(true);
}

float AudioAgent::DistanceToCurrentAgent(const AudioSourceControl* control) {
    AudioAgent* agent = current_.get();
    if (!agent || !control) return std::numeric_limits<float>::infinity();
    engine::Vector3 d = agent->transform()->position() - control->transform()->position();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace tavlin
