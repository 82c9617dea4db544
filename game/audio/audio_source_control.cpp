/*
 * Turns a listener's position into volume and pan for the object's audio sources, and starts clips
 * on them. The base class polls the area: OnStay measures the offset and passes it to SetSource
 * for the sources collected in Awake, and OnExit mutes them. Fade works on a source's volume
 * directly, while PauseFade works through pauseMulti, which SetSource multiplies in.
 */
#include "game/audio/audio_source_control.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"

namespace tavlin {

void AudioSourceControl::Awake() {
    CompWithTriggerBase<AudioAgent>::Awake();
    std::vector<engine::AudioSource*> found;
    GetComponents(found);
    source.assign(found.begin(), found.end());
    // Sources stay silent until the first OnStay, which comes one poll after OnEnter.
    for (auto& s : source) s->SetVolume(0);
}

void AudioSourceControl::Start() { StartRoutine(StartThenPlay()); }

engine::Routine AudioSourceControl::StartThenPlay() {
    // BaseStart returns once the readiness gate allows the start, so these clips wait for it.
    co_await BaseStart();
    for (auto& s : source)
        if (s && s->playOnAwake()) s->Play();
}

// Each side is measured by its own width. With the object at 10 and bounds at 0 and 30, a listener
// at 25 gives 15/20 = 0.75 and one at 5 gives -0.5.
float AudioSourceControl::GetNormalizedDistance1D(engine::Vector3 v) const {
    float x = transform()->position().x;
    bool left = v.x < x;
    float bound = left ? worldLeftBoundary : worldRightBoundary;
    // An object standing on its own bound has no width to measure by: the listener is at the edge.
    if (bound == x) return left ? -1.0f : 1.0f;
    return (left ? -1.0f : 1.0f) * std::abs((v.x - x) / (bound - x));
}

// With the default curves and both multipliers at 1, val 0.75 gives t 0.25, so volume 0.25 and pan
// -0.75. At val 0 the volume is 1 and the pan 0.
void AudioSourceControl::SetSource(engine::AudioSource* s, float val) {
    if (!s) return;
    float t = 1 - std::abs(val);
    float volume = std::clamp(std::abs(volumeRolloff.Evaluate(t) * volumeMultiplier), 0.0f, 1.0f) * pauseMulti;
    float f = 1 - std::abs(flatingSound.Evaluate(t));
    float pan = std::clamp(val > 0 ? -f : f, -1.0f, 1.0f);
    s->SetVolume(volume);
    s->SetPanStereo(pan);
}

void AudioSourceControl::OnStay(AudioAgent* agent) {
    CompWithTriggerBase<AudioAgent>::OnStay(agent);
    if (!agent) return;
    float d = GetNormalizedDistance1D(agent->transform()->position());
    for (auto& s : source) SetSource(s.get(), d);
}

void AudioSourceControl::OnExit(AudioAgent* agent) {
    CompWithTriggerBase<AudioAgent>::OnExit(agent);
    for (auto& s : source)
        if (s) s->SetVolume(0);
}

void AudioSourceControl::StopAll() {
    for (auto& s : source)
        if (s && s->isPlaying()) s->Stop();
}

bool AudioSourceControl::Play(engine::AudioClip* clip, bool stopOther, bool fade, float fadeTime,
                              engine::AudioMixerGroup* group) {
    // Comes before the clip check, so a call without a clip still stops the sources and then
    // returns false.
    if (stopOther) StopAll();
    if (!clip || source.empty()) return false;
    engine::AudioSource* free = nullptr;
    for (auto& s : source)
        if (s && !s->isPlaying()) {
            free = s.get();
            break;
        }
    if (!free) return false;
    if (group) free->SetOutputAudioMixerGroup(group);
    if (fade) {
        // A fade still listed for this source is stopped first; otherwise two routines would scale
        // the same volume.
        if (auto at = routines.find(free); at != routines.end()) {
            StopRoutine(at->second);
            routines.erase(at);
        }
        routines[free] = StartRoutine(Fade(free, fadeTime));
    }
    // The clip on the source itself, so the source's own loop flag holds.
    free->SetClip(clip);
    free->Play();
    return true;
}

bool AudioSourceControl::Play(std::string_view clipName, bool stopOther) {
    return Play(engine::AudioClip::Find(clipName), stopOther);
}

// The factor scales whatever volume the area last set, frame by frame; 0 s is at once.
engine::Routine AudioSourceControl::Fade(engine::Ref<engine::AudioSource> s, float fadeTime) {
    float factor = 1;
    // A step of 0 marks an immediate fade, which sets the factor to 0 on the first pass. A
    // fadeTime of 2 gives 0.5 per second, so a 0.1 s frame takes off 0.05.
    const float step = fadeTime > 0 ? 1 / fadeTime : 0;
    while (true) {
        if (ReadinessGate::gameplayPaused()) co_await engine::WaitForEndOfFrame{};
        factor = step > 0 ? std::max(0.0f, factor - step * engine::Time::deltaTime()) : 0.0f;
        if (engine::AudioSource* src = s.get()) src->SetVolume(src->volume() * factor);
        co_await engine::WaitForEndOfFrame{};
        if (factor <= 0) break;
    }
    routines.erase(s.get());
}

engine::Routine AudioSourceControl::PauseFade() {
    const bool wasDisabled = !enabled();
    pauseMulti = 1;
    while (true) {
        if (ReadinessGate::gameplayPaused()) co_await engine::WaitForEndOfFrame{};
        float target = wasDisabled ? 0.0f : 1.0f;
        float delta = engine::Time::deltaTime();
        // Moves by one unit per second, so a 0.02 s frame takes 1 to 0.98 when fading out; min and
        // max stop the last step at the target.
        pauseMulti = pauseMulti < target ? std::min(target, pauseMulti + delta) : std::max(target, pauseMulti - delta);
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace tavlin
