/*
 * Binds the sound components to text names in the engine's component registry, in one function
 * that has to be called before those names are known there. The names are plain string literals
 * that the compiler does not compare with the types, so renaming a class leaves its registered
 * name as it was.
 */
#include "game/audio/register_audio.h"

#include "engine/scene/component_registry.h"
#include "game/audio/ambient_zone.h"
#include "game/audio/audio_agent.h"
#include "game/audio/audio_source_control.h"
#include "game/audio/footstep_sound.h"
#include "game/audio/music_actions.h"
#include "game/audio/music_player.h"
#include "game/audio/set_surface_type.h"
#include "game/audio/sound_actions.h"
#include "game/audio/sound_logger.h"
#include "game/audio/sound_parameters.h"
#include "game/audio/sound_triggers.h"

namespace tavlin {

// A new component of this kind needs its header included above and a line here.
void RegisterAudioComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SetSurfaceType>("SetSurfaceType");
    ComponentRegistry::Register<GA_PlayMusic>("GA_PlayMusic");
    ComponentRegistry::Register<GA_WWiseState>("GA_WWiseState");
    ComponentRegistry::Register<AudioAgent>("AudioAgent");
    ComponentRegistry::Register<AudioSourceControl>("AudioSourceControl");
    ComponentRegistry::Register<SoundWhenHit>("SoundWhenHit");
    ComponentRegistry::Register<MusicPlayer>("MusicPlayer");
    // StageMusic can also create a MusicPlayer itself; it does so by type and needs no name for
    // it.
    ComponentRegistry::Register<StageMusic>("StageMusic");
    // The event, parameter and switch actions share the base SoundObjectAction, which only
    // supplies their target object and has no entry of its own.
    ComponentRegistry::Register<GA_WWiseEvent>("GA_WWiseEvent");
    ComponentRegistry::Register<GA_WWiseRTPC>("GA_WWiseRTPC");
    ComponentRegistry::Register<GA_WWiseSwitch>("GA_WWiseSwitch");
    ComponentRegistry::Register<GA_LoadBank>("GA_LoadBank");
    ComponentRegistry::Register<GA_UnloadBank>("GA_UnloadBank");
    ComponentRegistry::Register<GA_PlaySound>("GA_PlaySound");
    ComponentRegistry::Register<GA_StopSound>("GA_StopSound");
    ComponentRegistry::Register<GA_SwitchAudioClip>("GA_SwitchAudioClip");
    ComponentRegistry::Register<GA_SetMixerSnapshot>("GA_SetMixerSnapshot");
    ComponentRegistry::Register<AkGameIsReady>("AkGameIsReady");
    ComponentRegistry::Register<AkOnCheckpointLoad>("AkOnCheckpointLoad");
    ComponentRegistry::Register<AkPlayerArrested>("AkPlayerArrested");
    ComponentRegistry::Register<AkStageIsUnloading>("AkStageIsUnloading");
    ComponentRegistry::Register<AkGameLogicTrigger>("AkGameLogicTrigger");
    ComponentRegistry::Register<AmbientZone>("AmbientZone");
    ComponentRegistry::Register<SoundLogger>("SoundLogger");
    // This component and the next both write the SPEED_RTPC parameter, each on its own scale.
    ComponentRegistry::Register<SendSurfaceToWwise>("SendSurfaceToWwise");
    ComponentRegistry::Register<WWiseSpeedSetter>("WWiseSpeedSetter");
    // The underscore is part of the registered name.
    ComponentRegistry::Register<WWise_SwitchWithSkin>("WWise_SwitchWithSkin");
    ComponentRegistry::Register<StartSwitches>("StartSwitches");
    ComponentRegistry::Register<DistanceToRtpc>("DistanceToRtpc");
    ComponentRegistry::Register<VolumeChange>("VolumeChange");
}

}  // namespace tavlin
