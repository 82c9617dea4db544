#include "game/audio/music_emiter.h"

#include "engine/sound/sound_engine.h"

namespace tavlin {

void MusicEmiter::Awake() {
    if (!instance_) instance_ = this;
}

void MusicEmiter::ClickForwardStatic() {
    if (MusicEmiter* e = instance()) engine::SoundEngine::PostEvent("Play_menu_button_click_confirm", e->gameObject());
}

}  // namespace tavlin
