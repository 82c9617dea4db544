/*
 * Hooks the audio clock into the frame loop, then registers both component types under the names
 * that scene files use.
 */
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component_registry.h"

namespace engine {

void RegisterAudioComponents() {
    audio_detail::EnsureHooked();
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
