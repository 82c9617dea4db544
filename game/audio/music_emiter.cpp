#include "game/audio/music_emiter.h"

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/sound/sound_engine.h"

namespace tavlin {

void MusicEmiter::Awake() {
    if (!instance_) instance_ = this;
}

void MusicEmiter::ClickForwardStatic() {
    if (MusicEmiter* e = instance()) engine::SoundEngine::PostEvent("Play_menu_button_click_confirm", e->gameObject());
}

void MusicEmiter::EnsureResetHook() {
    static const bool added = [] {
        engine::Engine::AddResetHook("MusicEmiter", [] {
            mainMenuMusicPlaying_ = false;
            lastClickTime_ = -1;
        });
        return true;
    }();
    (void)added;
}

void MusicEmiter::SetMainMenuMusic() {
    EnsureResetHook();
    if (mainMenuMusicPlaying_) return;
    engine::SoundEngine::PostEvent("Play_M_main_menu");
    mainMenuMusicPlaying_ = true;
}

void MusicEmiter::StopMainMenuMusic() {
    EnsureResetHook();
    engine::SoundEngine::PostEvent("Stop_M_main_menu");
    mainMenuMusicPlaying_ = false;
}

void MusicEmiter::ClickBackStatic() { PlaySfxStatic("Play_menu_button_click_back"); }

void MusicEmiter::PlaySfxStatic(const char* eventName) {
    EnsureResetHook();
    double now = engine::Time::unscaledTime();
    if (lastClickTime_ >= 0 && now - lastClickTime_ < 0.05) return;
    lastClickTime_ = now;
    engine::SoundEngine::PostEvent(eventName);
}

}  // namespace tavlin
