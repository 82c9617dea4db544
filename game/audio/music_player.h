#pragma once
// MusicPlayer: stage music as plain clips, played one after another without end and
// cross-faded over the audio sources of its object (two are needed for a cross-fade). The
// next clip starts 2 × fadeTime + 0.01 s before the present one ends, on an idle source.
// Without shuffle the first clip played is the second of the list; with shuffle each draw
// differs from the one before. A fadeTime of 0 changes the volumes at once.
//
// StageMusic: the clips of a stage, handed to a player (any in the scenes, else one of its
// own) once the game has booted.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace tavlin {

class MusicPlayer : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::AudioSource>> sources;  // collected when created
    float fadeTime = 1;
    bool shuffle = false;
    bool playList = false;  // kept, not read
    std::vector<engine::AudioClip*> currentThemes;  // not used
    engine::RoutineHandle playRoutine;
    engine::Ref<engine::AudioSource> currentSource;

    template <class V> void Fields(V& v) {
        v("fadeTime", fadeTime);
        v("shuffle", shuffle);
    }

    // A new endless playlist over a copy of clips; nothing for none.
    void PlayMusic(const std::vector<engine::AudioClip*>& clips, bool shuffle, bool playList);

    void Awake() override;

private:
    engine::Routine PlaylistRoutine(std::vector<engine::AudioClip*> clips);
    int NextIndex(int index, int count) const;
};

class StageMusic : public engine::Behaviour {
public:
    bool playAtStart = true;
    std::vector<engine::AudioClip*> musicForTheStage;
    engine::Ref<MusicPlayer> musicPlayer;

    template <class V> void Fields(V& v) {
        v("playAtStart", playAtStart);
        v("musicForTheStage", musicForTheStage);
    }

    void Awake() override;
    void Start() override;

private:
    engine::Routine WaitForBootThenPlay();
};

}  // namespace tavlin
