#include "game/audio/music_emiter.h"

#include "engine/engine.h"
#include "engine/sound/sound_engine.h"

namespace tavlin {

void MusicEmiter::EnsureResetHook() {
    static const bool added = [] {
        engine::Engine::AddResetHook("MusicEmiter", [] { mainMenuMusicPlaying_ = false; });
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

}  // namespace tavlin
