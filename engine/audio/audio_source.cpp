#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace engine {

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f; }
void AudioSource::SetPanStereo(float pan) { panStereo_ = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f; }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on \"") + gameObject()->name() + "\": cannot " + what +
                 " while disabled or inactive");
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("play")) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    audio_detail::Track(this);
}

void AudioSource::PlayOneShot(AudioClip* clip, float /*volumeScale*/) {
    if (!clip) {
        Log::Warning("AudioSource on \"" + gameObject()->name() + "\": PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    oneShots_.push_back(clip->length());
    audio_detail::Track(this);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
    float length = clip_ ? clip_->length() : 0;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.f, length) : 0.f;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { audio_detail::Untrack(this); }

bool AudioSource::Advance(float seconds) {
    if (playing_ && !paused_) {
        time_ += seconds;
        float length = clip_ ? clip_->length() : 0;
        if (time_ >= length) {
            if (loop_ && length > 0) time_ = std::fmod(time_, length);
            else if (loop_) time_ = 0;  // an empty looping clip plays on forever
            else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (float& left : oneShots_) left -= seconds;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](float left) { return left <= 0; }),
                    oneShots_.end());
    return playing_ || !oneShots_.empty();
}

}  // namespace engine
