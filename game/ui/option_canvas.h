#pragma once
// OptionCanvas: the options screen. So far only the post-processing option that the
// checkpoint restore applies to the post-processing effects, and the movies' subtitle switch.
// The values themselves live in PlayerOptions, below everything that reads them.
#include "game/core/player_options.h"

namespace tavlin {

class OptionCanvas {
public:
    // The player wants the post-processing effects drawn.
    static inline bool& shouldApplyPostProcess = PlayerOptions::shouldApplyPostProcess;
    // The player wants subtitles under the movies.
    static inline bool& shouldShowSubs = PlayerOptions::shouldShowSubs;
};

}  // namespace tavlin
