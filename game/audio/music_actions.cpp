/*
 * Each action fires only when every name it needs is filled in; an empty one makes it a silent
 * no-op.
 */
#include "game/audio/music_actions.h"

#include "engine/sound/sound_engine.h"
#include "game/audio/music_emiter.h"

namespace tavlin {

void GA_PlayMusic::PerformedAction() {
    if (!musicTriggerName.empty()) MusicEmiter::SetMusic(musicTriggerName);
}

void GA_WWiseState::PerformedAction() {
    if (!stateGroup.empty() && !stateName.empty()) engine::SoundEngine::SetState(stateGroup, stateName);
}

}  // namespace tavlin
