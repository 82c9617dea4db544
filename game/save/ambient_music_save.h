#pragma once
// AmbientMusicSave: the stage's ambient and music names, taken from the checkpoint's
// class-wide music names. Written into every set; the checkpoint restore does not read it.
// Keys: ambient_event, ambient_switch_group, music_switch_group, ambient_switch, music_event,
// music_switch, music_state_group, music_state.
#include <string>

#include "game/save/save_record.h"
#include "game/save/save_restorable.h"

namespace tavlin {

struct AmbientMusicSave : ISaveRestorable {
    std::string ambient_event;
    std::string ambient_switch_group;
    std::string music_switch_group;
    std::string ambient_switch;
    std::string music_event;
    std::string music_switch;
    std::string music_state_group;
    std::string music_state;

    // Empty names; Capture() fills them from the checkpoint's class-wide names.
    AmbientMusicSave() = default;
    static AmbientMusicSave Capture();

    template <class V> void SaveFields(V& v) {
        v("ambient_event", ambient_event);
        v("ambient_switch_group", ambient_switch_group);
        v("music_switch_group", music_switch_group);
        v("ambient_switch", ambient_switch);
        v("music_event", music_event);
        v("music_switch", music_switch);
        v("music_state_group", music_state_group);
        v("music_state", music_state);
    }
    void Restore() override;
    const char* className() const override { return "AmbientMusicSave"; }
};

}  // namespace tavlin
