#pragma once
// MusicEmiter: the main-menu music as the stage loader switches it. Each call posts its event
// once; starting music that plays already posts nothing.
namespace tavlin {

class MusicEmiter {
public:
    // "Play_M_main_menu" unless it is playing.
    static void SetMainMenuMusic();
    // "Stop_M_main_menu".
    static void StopMainMenuMusic();
    static bool mainMenuMusicPlaying() { return mainMenuMusicPlaying_; }

private:
    static void EnsureResetHook();
    static inline bool mainMenuMusicPlaying_ = false;
};

}  // namespace tavlin
