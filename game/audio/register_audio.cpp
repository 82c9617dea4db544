#include "game/audio/register_audio.h"

#include "engine/scene/component_registry.h"
#include "game/audio/audio_agent.h"
#include "game/audio/audio_source_control.h"
#include "game/audio/music_actions.h"
#include "game/audio/set_surface_type.h"

namespace tavlin {

void RegisterAudioComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SetSurfaceType>("SetSurfaceType");
    ComponentRegistry::Register<GA_PlayMusic>("GA_PlayMusic");
    ComponentRegistry::Register<GA_WWiseState>("GA_WWiseState");
    ComponentRegistry::Register<AudioAgent>("AudioAgent");
    ComponentRegistry::Register<AudioSourceControl>("AudioSourceControl");
    ComponentRegistry::Register<SoundWhenHit>("SoundWhenHit");
}

}  // namespace tavlin
