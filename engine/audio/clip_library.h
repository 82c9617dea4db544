#pragma once
// The sound files of the data folder, <data>/sound/clips/<file>, decoded once on first need and
// kept for the run. A name must be a plain file name (no folders, no ".."). A file that cannot be
// used (missing, empty, truncated, not 16-bit PCM WAV, too large) is one logged error and gives
// null from then on, so the sound that wanted it plays silent.
#include <memory>
#include <string_view>

#include "engine/audio/pcm_clip.h"

namespace engine {

class ClipLibrary {
public:
    static std::shared_ptr<const PcmClip> Find(std::string_view file);
    // Adds a clip under a name, as if read from that file (tests, generated sounds).
    static void Add(std::string_view file, std::shared_ptr<const PcmClip> clip);
    // Forgets every clip (Engine::Reset, or the data folder changed).
    static void Reset();
};

}  // namespace engine
