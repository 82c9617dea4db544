#pragma once
// MusicEmiter: the persistent object that interface sounds are posted on. So far the confirm
// click that the loading screen plays when it closes, and the main-menu music as the stage
// loader switches it (starting music that plays already posts nothing).
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class MusicEmiter : public engine::Behaviour {
public:
    static MusicEmiter* instance() { return instance_.get(); }
    // The confirm click on the emitter; nothing without one.
    static void ClickForwardStatic();
    // "Play_M_main_menu" unless it is playing.
    static void SetMainMenuMusic();
    // "Stop_M_main_menu".
    static void StopMainMenuMusic();
    static bool mainMenuMusicPlaying() { return mainMenuMusicPlaying_; }
    // Interface clicks: "Play_menu_button_click_back", or any named one. A click within 0.05
    // seconds of the last one posts nothing (one press must not click twice).
    static void ClickBackStatic();
    static void PlaySfxStatic(const char* eventName);

    void Awake() override;

private:
    static void EnsureResetHook();
    static inline engine::Ref<MusicEmiter> instance_;
    static inline bool mainMenuMusicPlaying_ = false;
    static inline double lastClickTime_ = -1;
};

}  // namespace tavlin
