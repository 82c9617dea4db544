/*
 * Copies the current sound names out of static checkpoint fields and plays from them again on
 * restore. Ambient sound starts at once, while music waits in a routine on the gate's root until
 * the game is ready. An empty event name posts nothing.
 */
#include "game/save/ambient_music_save.h"

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/sound/sound_engine.h"
#include "game/core/readiness_gate.h"
#include "game/save/checkpoint_data.h"

namespace tavlin {
namespace {

// The strings are taken by value because the routine outlives the call that starts it, and the
// record may be gone before the wait ends.
engine::Routine SetMusicWhenReady(std::string musicEvent, std::string stateGroup, std::string state) {
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    engine::Log::Info("Restoring the music event: " + musicEvent);
    // Stands in for the music emitter until the audio folder has one.
    if (!musicEvent.empty()) engine::SoundEngine::PostEvent(musicEvent);
    if (!stateGroup.empty() && !state.empty()) engine::SoundEngine::SetState(stateGroup, state);
}

}  // namespace

AmbientMusicSave AmbientMusicSave::Capture() {
    AmbientMusicSave s;
    s.ambient_event = CheckpointData::ambient_trigger;
    s.ambient_switch = CheckpointData::ambient_switch;
    s.music_event = CheckpointData::music_trigger;
    s.music_switch = CheckpointData::music_switch;
    s.music_switch_group = CheckpointData::music_switch_group;
    s.ambient_switch_group = CheckpointData::ambient_switch_group;
    s.music_state = CheckpointData::music_state;
    s.music_state_group = CheckpointData::music_state_group;
    return s;
}

void AmbientMusicSave::Restore() {
    // Without a root the music is left out, but the ambient part below still runs.
    if (engine::Behaviour* root = ReadinessGate::root())
        root->StartRoutine(SetMusicWhenReady(music_event, music_state_group, music_state));
    if (!ambient_event.empty()) engine::SoundEngine::PostEvent(ambient_event);
    if (!ambient_switch.empty()) engine::SoundEngine::SetSwitch(ambient_switch_group, ambient_switch, nullptr);
}

}  // namespace tavlin
