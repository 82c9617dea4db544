#pragma once
// The mix: a fixed set of voices, each a clip playing at a gain, a stereo pan and a pitch (its
// playback rate), summed into 16-bit stereo at kMixRate. Gain and pan changes glide over a few
// milliseconds so they never click; a stop may fade. The sum goes through a limiter, so loud
// moments are turned down and never wrap around. Mixing allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/pcm_clip.h"

namespace engine {

struct VoiceHandle {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != UINT32_MAX; }
    bool operator==(const VoiceHandle&) const = default;
};

struct VoiceStart {
    std::shared_ptr<const PcmClip> clip;
    float gain = 1;    // linear, 0 is silence
    float pan = 0;     // -1 left .. 1 right
    float pitch = 1;   // playback rate, 1 as recorded
    bool loop = false;
    bool paused = false;
};

class VoiceMixer {
public:
    static constexpr std::size_t kMaxVoices = 64;
    // Frames a gain or pan change takes to settle (5 ms).
    static constexpr int kGlideFrames = kMixRate / 200;

    VoiceMixer();

    // A new voice. With every voice busy the quietest of them and the new one is dropped:
    // `dropped` tells whether that happened; the handle is empty when the new one was.
    VoiceHandle Start(const VoiceStart& start, bool* dropped = nullptr);
    void SetGain(VoiceHandle voice, float gain);
    void SetPan(VoiceHandle voice, float pan);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetLoop(VoiceHandle voice, bool loop);
    void SetPaused(VoiceHandle voice, bool paused);
    // Ends the voice, fading out over `fadeSeconds` (0: within a glide).
    void Stop(VoiceHandle voice, float fadeSeconds = 0);
    // Until it ends by itself or a stop has faded out.
    bool IsPlaying(VoiceHandle voice) const;
    // Seconds played into the clip.
    double Position(VoiceHandle voice) const;
    std::size_t activeVoices() const;

    // Everything, ramped like a voice's gain (mute is 0).
    void SetMasterGain(float gain);

    // Mixes the next `frames` frames into `out` (left, right, ...).
    void Mix(std::int16_t* out, std::size_t frames);
    void Reset();

private:
    struct Voice {
        std::shared_ptr<const PcmClip> clip;
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
        double position = 0;  // frames into the clip
        float pitch = 1;
        float gain = 0, gainTarget = 0;
        int gainFrames = 0;   // frames left in the gain glide
        float pan = 0, panTarget = 0;
    };
    Voice* Get(VoiceHandle voice);
    const Voice* Get(VoiceHandle voice) const;
    void MixVoice(Voice& v, float* acc, std::size_t frames);

    static constexpr std::size_t kChunk = 512;
    std::array<Voice, kMaxVoices> voices_;
    std::array<float, kChunk * 2> acc_{};
    float master_ = 1, masterTarget_ = 1;
    float limiter_ = 1;  // gain the limiter applies now
};

}  // namespace engine
