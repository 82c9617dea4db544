#pragma once
// AudioSource: plays clips. A clip plays for its length in unscaled time (audio ignores the
// time scale), then the source stops unless it loops. One-shots play beside the main clip and
// count as playing too. With the audio output on (audio_output.h) a clip's file is heard at the
// source's volume, pan and mute, its mixer group's volume and the listener's volume.
#include <iosfwd>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice_mixer.h"
#include "engine/object/component.h"

namespace engine {

class AudioSource : public Component {
public:
    // `tavlin --log-sound`: every play and every stop of a playing source goes to out as
    // "[frame] source_play clip=<clip> object=<name>#<id> volume=<v>" (source_stop alike).
    static void SetLogStream(std::ostream* out);
    AudioClip* clip() const { return clip_; }
    // A new clip stops what the source was playing.
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float panStereo() const { return panStereo_; }
    void SetPanStereo(float pan);  // clamped to [-1, 1]
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    AudioMixerGroup* outputAudioMixerGroup() const { return outputAudioMixerGroup_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { outputAudioMixerGroup_ = group; }

    // Plays the clip from the start; nothing without a clip or while not active and enabled.
    void Play();
    // Plays a clip once beside the main one, at volume × scale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }
    // Position in the main clip, in seconds.
    float time() const { return time_; }
    void SetTime(float seconds);

    template <class V>
    void Fields(V& v) {
        v("clip", clip_);
        v("volume", volume_);
        v("panStereo", panStereo_);
        v("loop", loop_);
        v("playOnAwake", playOnAwake_);
        v("mute", mute_);
        v("outputAudioMixerGroup", outputAudioMixerGroup_);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Audio clock step; false once nothing plays any more.
    bool Advance(float seconds);
    // Brings the heard voices in step with the source (each audio clock step, also paused).
    void UpdateVoices(bool listenerPaused);

private:
    bool CanPlay(const char* what) const;
    VoiceHandle StartVoice(AudioClip* clip, bool loop, float volumeScale);
    float OutputGain(float volumeScale) const;
    void StopVoices();

    AudioClip* clip_ = nullptr;       // the main clip
    float volume_ = 1;                // 0..1
    float panStereo_ = 0;             // -1 left .. 1 right
    bool loop_ = false;               // the main clip starts over at its end
    bool playOnAwake_ = true;         // plays the main clip whenever the source is enabled
    bool mute_ = false;
    AudioMixerGroup* outputAudioMixerGroup_ = nullptr;  // null: straight to the listener

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<float> oneShots_;     // seconds left of each one-shot
    VoiceHandle voice_;               // the main clip as heard
    struct OneShotVoice {
        VoiceHandle voice;
        float volumeScale = 1;
    };
    std::vector<OneShotVoice> oneShotVoices_;
};

}  // namespace engine
