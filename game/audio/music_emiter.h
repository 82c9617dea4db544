#pragma once
// MusicEmiter: the persistent object that the menu music and the interface sounds are posted
// on. So far the main-menu music as the stage loader switches it (each call posts its event
// once; starting music that plays already posts nothing) and the confirm click that the
// loading screen plays when it closes.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class MusicEmiter : public engine::Behaviour {
public:
    static MusicEmiter* instance() { return instance_.get(); }

    // "Play_M_main_menu" unless it is playing.
    static void SetMainMenuMusic();
    // "Stop_M_main_menu".
    static void StopMainMenuMusic();
    static bool mainMenuMusicPlaying() { return mainMenuMusicPlaying_; }
    // The confirm click on the emitter; nothing without one.
    static void ClickForwardStatic();

    void Awake() override;

private:
    static void EnsureResetHook();
    static inline bool mainMenuMusicPlaying_ = false;
    static inline engine::Ref<MusicEmiter> instance_;
};

}  // namespace tavlin
