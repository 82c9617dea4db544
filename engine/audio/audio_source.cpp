/*
 * Plays clips for a component by keeping two things side by side: its own clock of what is
 * playing, and handles to voices in the output's mixer. Play and PlayOneShot set up both, Advance
 * moves the clock, and UpdateVoices carries gain, pan, loop and pause over to the voices. The
 * clock does not need a voice, so playing state and time work the same when the output is off or a
 * clip has no file. Disabling the component stops everything it plays.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/game_object.h"

namespace engine {

namespace {
// Borrowed, not owned: the stream must outlive its use here or be replaced with null, which turns
// the log off.
std::ostream* audioSourceLogStream = nullptr;

// "[frame] source_play clip=<name> object=<name>#<id> volume=<v>", as the sound log writes.
void AudioSourceLog(const char* what, const AudioSource& s) {
    if (!audioSourceLogStream) return;
    char volume[32];
    std::snprintf(volume, sizeof volume, "%.3g", static_cast<double>(s.volume()));
    *audioSourceLogStream << '[' << Time::frameCount() << "] " << what
                          << " clip=" << (s.clip() ? s.clip()->name() : std::string("none"))
                          << " object=" << s.gameObject()->name() << '#' << s.gameObject()->GetInstanceID()
                          << " volume=" << volume << '\n';
}
}  // namespace

void AudioSource::SetLogStream(std::ostream* out) { audioSourceLogStream = out; }

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the current clip again does not interrupt it. Another clip stops the main voice and
    // rewinds, while one-shots play on.
    if (clip == clip_) return;
    if (voice_) AudioOutput::mixer().Stop(voice_);
    voice_ = {};
    playing_ = false;
    paused_ = false;
    time_ = 0;
    clip_ = clip;
}

// The finite check comes first because clamp would let NaN through to the mixer's gain.
void AudioSource::SetVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f; }
void AudioSource::SetPanStereo(float pan) { panStereo_ = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f; }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on \"") + gameObject()->name() + "\": cannot " + what +
                 " while disabled or inactive");
    return false;
}

// Calling this while already playing restarts the clip from the beginning and also clears a pause.
void AudioSource::Play() {
    if (!clip_ || !CanPlay("play")) return;
    AudioSourceLog("source_play", *this);
    playing_ = true;
    paused_ = false;
    time_ = 0;
    // The old voice is stopped before its handle is overwritten, as nothing here could reach it
    // afterwards.
    if (voice_) AudioOutput::mixer().Stop(voice_);
    voice_ = StartVoice(clip_, loop_, 1);
    audio_detail::Track(this);
}

// Multiplies the linear volumes and converts the group's dB to a factor. At -20 dB the factor is
// 0.1, so a source at volume 0.5 with scale and listener volume 1 gives 0.05.
float AudioSource::OutputGain(float volumeScale) const {
    if (mute_) return 0;
    float gain = volume_ * volumeScale * AudioListener::volume();
    if (outputAudioMixerGroup_ && outputAudioMixerGroup_->audioMixer())
        gain *= std::pow(10.f, outputAudioMixerGroup_->audioMixer()->GroupVolume(outputAudioMixerGroup_) / 20.f);
    return gain;
}

// An empty handle means there is nothing to hear: output off, no file, or a file the library
// cannot supply. Callers carry on without a voice.
VoiceHandle AudioSource::StartVoice(AudioClip* clip, bool loop, float volumeScale) {
    if (!AudioOutput::enabled() || !clip || clip->file().empty()) return {};
    auto pcm = ClipLibrary::Find(clip->file());
    if (!pcm) return {};
    // Starts paused when the listener is paused, so no sound slips out before the next update.
    return AudioOutput::mixer().Start({pcm, OutputGain(volumeScale), panStereo_, 1, loop, AudioListener::pause()});
}

void AudioSource::StopVoices() {
    VoiceMixer& mixer = AudioOutput::mixer();
    if (voice_) mixer.Stop(voice_);
    voice_ = {};
    for (auto& shot : oneShotVoices_) mixer.Stop(shot.voice);
    oneShotVoices_.clear();
}

void AudioSource::UpdateVoices(bool listenerPaused) {
    if (!AudioOutput::enabled()) return;
    VoiceMixer& mixer = AudioOutput::mixer();
    if (voice_) {
        // Advance ends a clip by clearing only the playing flag; the voice that belongs to it is
        // stopped here.
        if (!playing_) {
            mixer.Stop(voice_);
            voice_ = {};
        } else {
            mixer.SetGain(voice_, OutputGain(1));
            mixer.SetPan(voice_, panStereo_);
            mixer.SetLoop(voice_, loop_);
            mixer.SetPaused(voice_, paused_ || listenerPaused);
        }
    }
    // One-shots follow the source's volume and pan but not its own pause; only the listener's
    // pause holds them.
    for (auto& shot : oneShotVoices_) {
        mixer.SetGain(shot.voice, OutputGain(shot.volumeScale));
        mixer.SetPan(shot.voice, panStereo_);
        mixer.SetPaused(shot.voice, listenerPaused);
    }
    // Finished voices are dropped after the updates, so the list holds only handles the mixer
    // still plays.
    oneShotVoices_.erase(std::remove_if(oneShotVoices_.begin(), oneShotVoices_.end(),
                                        [&](const OneShotVoice& s) { return !mixer.IsPlaying(s.voice); }),
                         oneShotVoices_.end());
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on \"" + gameObject()->name() + "\": PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    // The remaining seconds are kept even when no voice starts, so a silent one-shot still keeps
    // the source busy for its length.
    oneShots_.push_back(clip->length());
    if (VoiceHandle voice = StartVoice(clip, false, volumeScale)) oneShotVoices_.push_back({voice, volumeScale});
    audio_detail::Track(this);
}

void AudioSource::Stop() {
    // Logged before the state is cleared, and only for the main clip; stopping a source that runs
    // just one-shots writes nothing.
    if (playing_) AudioSourceLog("source_stop", *this);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    StopVoices();
}

void AudioSource::Pause() {
    // A pause on a source that is not playing is ignored, so it cannot hold back a later start.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
    float length = clip_ ? clip_->length() : 0;
    // Without a clip the upper bound is 0, so the time stays at 0.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.f, length) : 0.f;
}

void AudioSource::OnEnable() {
    // Runs on each enable, so a source switched off and on again starts its clip from the
    // beginning.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    StopVoices();
    audio_detail::Untrack(this);
}

// Returns whether anything is left to play. A paused source still counts, because pausing keeps
// the playing flag set.
bool AudioSource::Advance(float seconds) {
    if (playing_ && !paused_) {
        time_ += seconds;
        float length = clip_ ? clip_->length() : 0;
        if (time_ >= length) {
            // The time past the end is kept: at 1.9 of a 2 second loop, a step of 0.3 gives 2.2
            // and wraps to 0.2. The length test matters because fmod by 0 yields NaN.
            if (loop_ && length > 0) time_ = std::fmod(time_, length);
            else if (loop_) time_ = 0;  // an empty looping clip plays on forever
            else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    // One-shots run down even while the source itself is paused, matching their voices.
    for (float& left : oneShots_) left -= seconds;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](float left) { return left <= 0; }),
                    oneShots_.end());
    return playing_ || !oneShots_.empty();
}

}  // namespace engine
