#pragma once
// AudioSourceControl: positional clips on the audio sources of one object, heard as a
// horizontal area. While an enabled AudioAgent (a camera rig's listener) is inside the bounds,
// the sources' volume and pan follow its horizontal offset from the object through
// `volumeRolloff` and `flatingSound` (a listener right of the object hears it on the left);
// outside, the sources are silent. Play puts a clip on the first free source; with a fade the
// clip fades out over fadeTime (0: at once).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/object/ref.h"
#include "game/audio/audio_agent.h"
#include "game/audio/comp_with_trigger_base.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace tavlin {

class AudioSourceControl : public CompWithTriggerBase<AudioAgent> {
public:
    std::vector<engine::Ref<engine::AudioSource>> source;
    engine::AnimationCurve volumeRolloff = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve flatingSound = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool useOnlyXCoordinate = true;  // not read
    bool autoAddSources = false;     // no effect
    float volumeMultiplier = 1;      // set by VolumeChange areas
    float pauseMulti = 1;
    std::map<engine::AudioSource*, engine::RoutineHandle> routines;  // running fades

    template <class V> void Fields(V& v) {
        CompWithTriggerBase<AudioAgent>::Fields(v);
        v("volumeRolloff", volumeRolloff);
        v("flatingSound", flatingSound);
        v("useOnlyXCoordinate", useOnlyXCoordinate);
        v("autoAddSources", autoAddSources);
    }

    // False for no clip, no sources, or every source busy. stopOther stops all first.
    bool Play(engine::AudioClip* clip, bool stopOther = false, bool fade = false, float fadeTime = 0,
              engine::AudioMixerGroup* group = nullptr);
    // The clip by its asset name; none when it is not loaded.
    bool Play(std::string_view clipName, bool stopOther = false);
    void StopAll();
    // -1 at the left bound, 0 at the object, +1 at the right bound.
    float GetNormalizedDistance1D(engine::Vector3 v) const;
    void SetSource(engine::AudioSource* s, float val);
    engine::Routine PauseFade();

    void OnStay(AudioAgent* agent) override;
    void OnExit(AudioAgent* agent) override;

    void Awake() override;
    void Start() override;

private:
    engine::Routine StartThenPlay();
    engine::Routine Fade(engine::Ref<engine::AudioSource> s, float fadeTime);
};

// SoundWhenHit: a surface whose `sound` a stone plays when it hits it.
class SoundWhenHit : public engine::Behaviour {
public:
    std::string sound;  // audio clip name

    template <class V> void Fields(V& v) { v("sound", sound); }
};

}  // namespace tavlin
