#pragma once
// CutsceneData: a keyed cutscene authored in the stage: tracks of keys evaluated at a time.
// In play it is a switch with an end: starting marks it playing, stopping puts every track's
// target into the track's end state. Nothing advances a playing cutscene by itself.
#include <limits>
#include <vector>

#include "engine/object/behaviour.h"
#include "game/actions/cutscene/cutscene_track.h"

namespace tavlin {

class CutsceneData : public engine::Behaviour {
public:
    std::vector<Track> savedTracks;
    float endTime = std::numeric_limits<float>::quiet_NaN();  // cached
    float counter = 0;                                        // playback time; Stop sets 0
    bool _runCutscene = false;
    bool skipable = false;
    bool repeat = false;

    template <class V> void Fields(V& v) {
        v("savedTracks", savedTracks);
        v("endTime", endTime);
        v("counter", counter);
        v("_runCutscene", _runCutscene);
        v("skipable", skipable);
        v("repeat", repeat);
    }

    void Awake() override;

    bool isPlaying() const { return _runCutscene; }
    void Play(bool repeatCutscene);
    void Pause() { _runCutscene = false; }
    // Only while playing: ends it with every track's end state, and the counter back at 0.
    void Stop();
    void EndCutscene();
    void Evaluate(float t);
    // The largest end of any key (0 without keys), computed once when `cache` is set.
    float GetEndTime(bool cache);
    // Rebuilds the links between tracks, lines, curve sets and keys; after every load and
    // every change of the lists.
    void InitReferences();
};

}  // namespace tavlin
