/*
 * Moves playing sources and mixers in transition on once per frame, from a hook that the first
 * Track or EnsureHooked call installs. Both lists hold raw pointers and drop an entry once it
 * reports that it is done. A source can also be taken out through Untrack, while a mixer leaves
 * when its transition ends or on reset.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace engine::audio_detail {
namespace {

struct AudioClock {
    std::vector<AudioSource*> sources;  // playing ones, each once
    std::vector<AudioMixer*> mixers;    // in transition
    bool hooked = false;
};

AudioClock& A() {
    static AudioClock a;
    return a;
}

// Sources are held still while the listener is paused, but mixer transitions go on. Advance and
// UpdateVoices run while the lists are being walked, so they must not track or untrack anything.
void Step() {
    auto& a = A();
    const float dt = Time::unscaledDeltaTime();
    const bool paused = AudioListener::pause();
    auto& s = a.sources;
    if (!paused)
        s.erase(std::remove_if(s.begin(), s.end(),
                               [dt](AudioSource* src) {
                                   if (src->Advance(dt)) return false;
                                   src->UpdateVoices(false);  // what ended stops being heard
                                   return true;
                               }),
                s.end());
    // Runs after the erase, so only sources still playing are updated, and runs when paused too so
    // that their voices learn of the pause.
    for (AudioSource* src : s) src->UpdateVoices(paused);
    auto& m = a.mixers;
    m.erase(std::remove_if(m.begin(), m.end(),
                           [dt](AudioMixer* mixer) {
                               mixer->Advance(dt);
                               return !mixer->inTransition();
                           }),
            m.end());
}

}  // namespace

void EnsureHooked() {
    auto& a = A();
    // Without this flag each Track call would add another hook, and time would pass several times
    // per frame.
    if (a.hooked) return;
    a.hooked = true;
    Engine::AddHook(Phase::Time, "audio", [] { Step(); });
    Engine::AddResetHook("audio", [] {
        A().sources.clear();
        A().mixers.clear();
        AudioClip::Reset();
        AudioMixer::Reset();
        AudioListener::Reset();
    });
}

void Track(AudioSource* source) {
    EnsureHooked();
    auto& s = A().sources;
    if (std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}

void Untrack(AudioSource* source) {
    auto& s = A().sources;
    s.erase(std::remove(s.begin(), s.end(), source), s.end());
}

void Track(AudioMixer* mixer) {
    EnsureHooked();
    auto& m = A().mixers;
    if (std::find(m.begin(), m.end(), mixer) == m.end()) m.push_back(mixer);
}

}  // namespace engine::audio_detail
