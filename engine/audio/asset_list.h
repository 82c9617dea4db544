#pragma once
// The audio assets of the data folder (clips, mixers) are read on first need, and again when
// the data folder changes or after Engine::Reset.
#include <functional>
#include <string>
#include <string_view>

namespace engine::audio_detail {

// Calls `read(text, path)` with <data>/audio/<file> once per data folder; a missing file is
// no list. `loaded` keeps the folder last read.
void ReadDataFileOnce(std::string& loaded, std::string_view file,
                      const std::function<void(std::string_view text, const std::string& path)>& read);

}  // namespace engine::audio_detail
