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
    // Interface clicks: "Play_menu_button_click_back", or any named one. A click within 0.05
    // seconds of the last one posts nothing (one press must not click twice).
    static void ClickBackStatic();
    static void PlaySfxStatic(const char* eventName);

private:
    static void EnsureResetHook();
    static inline bool mainMenuMusicPlaying_ = false;
    static inline double lastClickTime_ = -1;
};

}  // namespace tavlin
