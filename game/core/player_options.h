#pragma once
// PlayerOptions: the option values that play reads, from the settings the options screen
// (OptionCanvas) writes: "show_subs" and "post_process", 0 meaning on. The camera, the
// checkpoint restore and the movies read them here, so that play never reaches up into the menus.
#include "engine/io/prefs.h"

namespace tavlin {

struct PlayerOptions {
    static constexpr const char* SHOW_SUBS = "show_subs";
    static constexpr const char* POST_PROCESS = "post_process";
    // The player wants the post-processing effects drawn.
    static bool shouldApplyPostProcess() { return engine::Prefs::GetInt(POST_PROCESS, 0) == 0; }
    // The player wants subtitles under the movies.
    static bool shouldShowSubs() { return engine::Prefs::GetInt(SHOW_SUBS, 0) == 0; }
};

}  // namespace tavlin
