/*
 * Keeps one emitter alive across scenes and sends menu sounds, music events and stored volumes to
 * the sound engine through it. Awake settles which emitter is the instance, and Start then applies
 * the volumes and may begin the menu music. Starting and stopping music both go through SetMusic,
 * which posts on the instance's object and routes callbacks to the shared event. The state is
 * static, so it outlives any one object and is cleared by an engine reset hook.
 */
#include "game/audio/music_emiter.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/io/prefs.h"
#include "engine/sound/sound_engine.h"

namespace tavlin {

void MusicEmiter::EnsureResetHook() {
    // A function-local static runs its initialiser once, so repeated calls add a single hook. The
    // static entry points call this too, since they can run before any Awake.
    static const bool added = [] {
        engine::Engine::AddResetHook("MusicEmiter", [] {
            instance_ = nullptr;
            mainMusicPlaying_ = false;
            callbackId_ = 0;
            onWwiseEvent.Clear();
        });
        return true;
    }();
    (void)added;
}

void MusicEmiter::Awake() {
    EnsureResetHook();
    if (instance_) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MusicEmiter::Start() {
    // A duplicate that Awake turned away must not apply volumes or start music.
    if (instance_.get() != this) return;
    // The volumes first: a turned-down music must not sound loud for its first frame.
    ApplyStoredVolumes();
    if (mainMenuInstance) SetMainMenuMusic();
}

namespace {

float MusicEmiterStoredVolume(const char* key) {
    float v = engine::Prefs::GetFloat(key, 1);
    // A stored 1.4 becomes 1 and -0.2 becomes 0; NaN fails both comparisons here and so reaches
    // the clamp as well.
    if (v >= 0 && v <= 1) return v;
    float clamped = v > 1 ? 1.0f : 0.0f;  // NaN reads as silent
    engine::Log::Warning(std::string("Stored ") + key + " " + std::to_string(v) + " is outside 0..1; using " +
                         std::to_string(clamped));
    return clamped;
}

}  // namespace

void MusicEmiter::ApplyStoredVolumes() {
    float sfx = MusicEmiterStoredVolume("menu_volume_sfx");
    float music = MusicEmiterStoredVolume("menu_volume_music");
    engine::SoundEngine::SetRTPCValue("menu_volume_sfx", sfx);
    engine::SoundEngine::SetRTPCValue("menu_volume_music", music);
    engine::SoundEngine::SetRTPCValue("menu_volume_movies", std::max(sfx, music));
}

void MusicEmiter::PlaySfx(std::string_view sfx) {
    float now = engine::Time::time();
    // A dropped sound does not move the time mark: after one at 2.00 s, a request at 2.03 is
    // dropped and one at 2.06 plays.
    if (now - lastTimePlayed < kInterfaceInterval) return;
    lastTimePlayed = now;
    if (engine::GameObject* target = clickEmiterObject.get()) engine::SoundEngine::PostEvent(sfx, target);
}

void MusicEmiter::ClickForward() { PlaySfx("Play_menu_button_click_confirm"); }
void MusicEmiter::ClickBack() { PlaySfx("Play_menu_button_click_back"); }
void MusicEmiter::Hover() { PlaySfx("Play_menu_button_click_back"); }

void MusicEmiter::PlaySfxStatic(std::string_view sfx) {
    if (MusicEmiter* e = instance()) e->PlaySfx(sfx);
}
void MusicEmiter::ClickForwardStatic() {
    if (MusicEmiter* e = instance()) e->ClickForward();
}
void MusicEmiter::ClickBackStatic() {
    if (MusicEmiter* e = instance()) e->ClickBack();
}
void MusicEmiter::HoverStatic() {
    if (MusicEmiter* e = instance()) e->Hover();
}

void MusicEmiter::OnMusicCallback(void* cookie, engine::SoundCallbackType type, const engine::SoundCallbackInfo& info) {
    if (!onWwiseEvent.empty()) onWwiseEvent.Raise(cookie, type, info);
}

void MusicEmiter::SetMusic(std::string_view triggerName) {
    EnsureResetHook();
    if (!instance_) instance_ = engine::FindObjectOfType<MusicEmiter>();
    MusicEmiter* e = instance_.get();
    if (!e) {
        engine::Log::Error("INSTANCE OF MUSICEMITTER NULL!");
        return;
    }
    // Holds the id of the latest post, which may also be that of a stop event.
    callbackId_ = engine::SoundEngine::PostEvent(triggerName, e->gameObject(), kMusicCallbacks, &OnMusicCallback);
}

void MusicEmiter::SetMainMenuMusic() {
    EnsureResetHook();
    if (mainMusicPlaying_) return;
    SetMusic("Play_M_main_menu");
    mainMusicPlaying_ = true;
}

void MusicEmiter::StopMainMenuMusic() {
    EnsureResetHook();
    // The stop is an event like the start, so it is posted on the emitter's object too.
    SetMusic("Stop_M_main_menu");
    mainMusicPlaying_ = false;
}

}  // namespace tavlin
