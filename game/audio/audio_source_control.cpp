#include "game/audio/audio_source_control.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace tavlin {

bool AudioSourceControl::Play(engine::AudioClip* clip, bool stopOther, bool, float, int) {
    if (!clip) return false;
    std::vector<engine::AudioSource*> sources;
    GetComponents(sources);
    engine::AudioSource* free = nullptr;
    for (engine::AudioSource* s : sources) {
        if (!s->isPlaying() && !free) free = s;
        else if (stopOther && s->isPlaying()) s->Stop();
    }
    if (!free) return false;
    free->SetClip(clip);
    free->Play();
    return true;
}

bool AudioSourceControl::Play(std::string_view clipName, bool stopOther) {
    return Play(engine::AudioClip::Find(clipName), stopOther);
}

}  // namespace tavlin
