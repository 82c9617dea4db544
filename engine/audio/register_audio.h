#pragma once
// Registers the engine's audio components ("AudioSource", "AudioListener") for scene files.
namespace engine {
void RegisterAudioComponents();
}  // namespace engine
