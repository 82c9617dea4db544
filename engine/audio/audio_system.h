#pragma once
// The software audio model's clock: playing sources and mixer transitions move on by the
// unscaled frame time at the start of each frame (Phase::Time). Internal to engine/audio.
namespace engine {
class AudioSource;
class AudioMixer;
}  // namespace engine

namespace engine::audio_detail {

// Hooks the clock and the reset into the frame loop on first use.
void EnsureHooked();
void Track(AudioSource* source);
void Untrack(AudioSource* source);
void Track(AudioMixer* mixer);

}  // namespace engine::audio_detail
