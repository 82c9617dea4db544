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

    void Awake() override;

private:
    static void EnsureResetHook();
    static inline engine::Ref<MusicEmiter> instance_;
    static inline bool mainMenuMusicPlaying_ = false;
};

}  // namespace tavlin
