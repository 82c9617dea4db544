#pragma once
// PlayerOptions: the option values that play reads. The options screen (OptionCanvas) writes
// them; the camera, the checkpoint restore and the movies read them here, so that play never
// reaches up into the menus.
namespace tavlin {

struct PlayerOptions {
    // The player wants the post-processing effects drawn.
    static inline bool shouldApplyPostProcess = true;
    // The player wants subtitles under the movies.
    static inline bool shouldShowSubs = true;
};

}  // namespace tavlin
