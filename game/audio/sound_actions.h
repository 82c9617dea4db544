#pragma once
// The sound actions of level scripts: sound-engine events, game parameters, switches and
// banks, and plain clips and mixer snapshots. The event, parameter and switch actions act on
// `soundObject`; one left unset takes the action's own object, for good, when it first fires.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ref.h"
#include "engine/sound/sound_types.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class AkBank;
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
class AudioSource;
}  // namespace engine

namespace tavlin {

class AudioSourceControl;

// An action acting on a sound object.
class SoundObjectAction : public GameplayAction {
public:
    engine::Ref<engine::GameObject> soundObject;

protected:
    engine::GameObject* SoundObject();
};

class GA_WWiseEvent : public SoundObjectAction {
public:
    static constexpr std::uint32_t kCallbackFlags = 128;  // music play started
    std::string eventName;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("eventName", eventName);
        v("soundObject", soundObject);
    }
    void PerformedAction() override;
    // Posts another event on the sound object, without callback.
    void CallEvent(std::string_view name);
    // Its callbacks go with it: a stage unloaded mid-event must not call a destroyed action.
    void OnDestroy() override;
};

class GA_WWiseRTPC : public SoundObjectAction {
public:
    std::string rtpcGroup;
    std::string rtpcName;
    engine::SoundCurve curveInterpolation = engine::SoundCurve::Linear;
    int toValue = 0;
    int changeTime = 0;  // milliseconds

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("rtpcGroup", rtpcGroup);
        v("rtpcName", rtpcName);
        v("soundObject", soundObject);
        v("curveInterpolation", curveInterpolation);
        v("toValue", toValue);
        v("changeTime", changeTime);
    }
    void PerformedAction() override;
};

class GA_WWiseSwitch : public SoundObjectAction {
public:
    std::string switchGroup;
    std::string switchName;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("switchGroup", switchGroup);
        v("switchName", switchName);
        v("soundObject", soundObject);
    }
    void PerformedAction() override;
};

class GA_LoadBank : public GameplayAction {
public:
    engine::Ref<engine::AkBank> bank;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("bank", bank);
    }
    void PerformedAction() override;
};

class GA_UnloadBank : public GameplayAction {
public:
    std::string bankName;  // wins over `bank` when set
    engine::Ref<engine::AkBank> bank;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("bankName", bankName);
        v("bank", bank);
    }
    void PerformedAction() override;
};

class GA_PlaySound : public GameplayAction {
public:
    engine::AudioClip* clip = nullptr;
    engine::Ref<AudioSourceControl> audioSourceControl;  // wins over `source`
    engine::Ref<engine::AudioSource> source;
    bool useFade = false;
    float fadeTime = 1;
    engine::AudioMixerGroup* audiogroup = nullptr;
    bool useFadeIn = false;
    bool useFadeOut = false;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("clip", clip);
        v("audioSourceControl", audioSourceControl);
        v("source", source);
        v("useFade", useFade);
        v("fadeTime", fadeTime);
        v("audiogroup", audiogroup);
        v("useFadeIn", useFadeIn);
        v("useFadeOut", useFadeOut);
    }
    void PerformedAction() override;
};

class GA_StopSound : public GameplayAction {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<AudioSourceControl> sourceControl;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("source", source);
        v("sourceControl", sourceControl);
    }
    void PerformedAction() override;
};

class GA_SwitchAudioClip : public GameplayAction {
public:
    engine::AudioClip* clip = nullptr;
    engine::Ref<engine::AudioSource> source;
    bool loop = false;
    bool autoPlay = true;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("clip", clip);
        v("source", source);
        v("loop", loop);
        v("autoPlay", autoPlay);
    }
    void PerformedAction() override;
};

struct SnapShotMix {
    engine::AudioMixerSnapshot* snapshot = nullptr;
    float weight = 0;
    template <class V> void Fields(V& v) {
        v("snapshot", snapshot);
        v("weight", weight);
    }
};

class GA_SetMixerSnapshot : public GameplayAction {
public:
    engine::AudioMixer* goMixer = nullptr;
    std::vector<SnapShotMix> snapShots;  // entries without a snapshot are dropped when it fires
    float timeOfTransition = 0;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("goMixer", goMixer);
        v("snapShots", snapShots);
        v("timeOfTransition", timeOfTransition);
    }
    void PerformedAction() override;

private:
    std::vector<engine::AudioMixerSnapshot*> collected_;
    std::vector<float> weights_;
};

}  // namespace tavlin
