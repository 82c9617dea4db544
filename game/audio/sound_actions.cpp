/*
 * Carries out the sound steps of level scripts, each action being a short PerformedAction that
 * passes its fields to the sound engine, a bank, an audio source or a mixer. Where two targets can
 * be set, most actions let one take precedence, while the stop action acts on both. Only the event
 * action keeps a tie after firing, through its callback, which it cancels when destroyed.
 */
#include "game/audio/sound_actions.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_trigger.h"
#include "game/audio/audio_source_control.h"

namespace tavlin {

engine::GameObject* SoundObjectAction::SoundObject() {
    if (!soundObject) soundObject = gameObject();
    return soundObject.get();
}

void GA_WWiseEvent::PerformedAction() {
    engine::Log::Info("Event callback id is:" + std::to_string(kCallbackFlags));
    // The action passes itself as the cookie, which is the key OnDestroy uses to cancel the
    // callback. The handler captures nothing and does not touch the action.
    engine::SoundEngine::PostEvent(
        eventName, SoundObject(), kCallbackFlags,
        [](void*, engine::SoundCallbackType type, const engine::SoundCallbackInfo&) {
            engine::Log::Warning("Callback hit : " + std::string(engine::SoundCallbackName(type)));
        },
        this);
}

void GA_WWiseEvent::CallEvent(std::string_view name) { engine::SoundEngine::PostEvent(name, SoundObject()); }

void GA_WWiseEvent::OnDestroy() {
    engine::SoundEngine::CancelEventCallbackCookie(this);
    GameplayAction::OnDestroy();
}

void GA_WWiseRTPC::PerformedAction() {
    // The target is stored as an integer, so only whole values can be reached.
    engine::SoundEngine::SetRTPCValue(rtpcName, static_cast<float>(toValue), SoundObject(), changeTime,
                                      curveInterpolation);
}

void GA_WWiseSwitch::PerformedAction() { engine::SoundEngine::SetSwitch(switchGroup, switchName, SoundObject()); }

void GA_LoadBank::PerformedAction() {
    if (engine::AkBank* b = bank.get()) b->HandleEvent(nullptr);
}

void GA_UnloadBank::PerformedAction() {
    if (!bankName.empty()) engine::SoundEngine::UnloadBank(bankName);
    else if (engine::AkBank* b = bank.get()) b->UnloadBank();
}

void GA_PlaySound::PerformedAction() {
    if (AudioSourceControl* control = audioSourceControl.get()) {
        // A fade time of 0 goes along when fading is off, whatever fadeTime holds. The mixer group
        // is not used on this path.
        control->Play(clip, false, useFade, useFade ? fadeTime : 0, nullptr);
        return;
    }
    engine::AudioSource* s = source.get();
    if (!s) return;
    // The group stays on the source after this sound; with none set, the source keeps its present
    // one.
    if (audiogroup) s->SetOutputAudioMixerGroup(audiogroup);
    s->PlayOneShot(clip);
}

void GA_StopSound::PerformedAction() {
    if (engine::AudioSource* s = source.get()) s->Stop();
    if (AudioSourceControl* c = sourceControl.get()) c->StopAll();
}

void GA_SwitchAudioClip::PerformedAction() {
    engine::AudioSource* s = source.get();
    // Without a clip the source is left alone, so whatever it plays goes on.
    if (!clip || !s) return;
    if (s->isPlaying()) s->Stop();
    s->SetLoop(loop);
    s->SetClip(clip);
    if (autoPlay) s->Play();
}

void GA_SetMixerSnapshot::PerformedAction() {
    // This edits the stored list itself, so a later firing finds the empty entries already gone.
    std::erase_if(snapShots, [](const SnapShotMix& m) { return m.snapshot == nullptr; });
    // The two lists are members and are refilled at each firing; they stay parallel, with weight i
    // belonging to snapshot i.
    collected_.clear();
    weights_.clear();
    for (const SnapShotMix& m : snapShots) {
        collected_.push_back(m.snapshot);
        weights_.push_back(m.weight);
    }
    if (goMixer && !snapShots.empty()) goMixer->TransitionToSnapshots(collected_, weights_, timeOfTransition);
}

}  // namespace tavlin
