#pragma once
// MusicEmiter: the one persistent sound emitter of the game. It owns the main-menu music,
// posts the interface sounds of every menu on `clickEmiterObject`, starts music events whose
// synchronisation callbacks it passes on through `onWwiseEvent` (the dance listens for the
// beat), and hands the two stored volumes to the sound engine when it first runs.
//
// The first emitter created stays for the whole run; a later one (scene 0 loaded again)
// destroys its whole object. Interface sounds of one emitter are at least 0.05 seconds of
// game time apart, whichever of the four they are.
#include <cstdint>
#include <string_view>

#include "engine/core/event.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/sound/sound_types.h"

namespace tavlin {

class MusicEmiter : public engine::Behaviour {
public:
    using WwiseEvent = engine::Event<void*, engine::SoundCallbackType, const engine::SoundCallbackInfo&>;
    static constexpr float kInterfaceInterval = 0.05f;
    static constexpr std::uint32_t kMusicCallbacks = 0x7F00;  // beat, bar, entry, exit, grid, cue, sync point

    static MusicEmiter* instance() { return instance_.get(); }
    static bool mainMusicPlaying() { return mainMusicPlaying_; }
    static std::uint32_t callbackId() { return callbackId_; }
    // The music callbacks, as the sound engine delivered them.
    static inline WwiseEvent onWwiseEvent;

    bool mainMenuInstance = false;                        // starts the menu music when it first runs
    engine::Ref<engine::GameObject> clickEmiterObject;    // where interface sounds are posted
    float lastTimePlayed = 0;                             // game time of the last interface sound

    template <class V> void Fields(V& v) {
        v("mainMenuInstance", mainMenuInstance);
        v("clickEmiterObject", clickEmiterObject);
    }

    void PlaySfx(std::string_view sfx);
    void ClickForward();
    void ClickBack();
    void Hover();  // the back click, as the menus have always sounded

    // Forward to the instance; nothing without one.
    static void PlaySfxStatic(std::string_view sfx);
    static void ClickForwardStatic();
    static void ClickBackStatic();
    static void HoverStatic();

    // Posts a music event on the emitter's object with every music callback.
    static void SetMusic(std::string_view triggerName);
    static void SetMainMenuMusic();   // "Play_M_main_menu" unless it plays
    static void StopMainMenuMusic();  // "Stop_M_main_menu", playing or not

    // Applies the stored volumes ("menu_volume_sfx", "menu_volume_music", and the larger of
    // the two as "menu_volume_movies"); a value outside 0..1 is clamped with a warning.
    static void ApplyStoredVolumes();

    void Awake() override;
    void Start() override;

private:
    static void EnsureResetHook();
    static void OnMusicCallback(void* cookie, engine::SoundCallbackType type, const engine::SoundCallbackInfo& info);

    static inline engine::Ref<MusicEmiter> instance_;
    static inline bool mainMusicPlaying_ = false;
    static inline std::uint32_t callbackId_ = 0;
};

}  // namespace tavlin
