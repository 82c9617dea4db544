#pragma once
// OptionCanvas: the options screen. So far only the post-processing option that the
// checkpoint restore applies to the post-processing effects, and the movies' subtitle switch.
namespace tavlin {

class OptionCanvas {
public:
    // The player wants the post-processing effects drawn.
    static inline bool shouldApplyPostProcess = true;
    // The player wants subtitles under the movies.
    static inline bool shouldShowSubs = true;
};

}  // namespace tavlin
