/*
 * Reads a data file at most once per data folder, remembering the folder in the caller's string.
 */
#include "engine/audio/asset_list.h"

#include "engine/core/application.h"
#include "engine/io/files.h"

namespace engine::audio_detail {

void ReadDataFileOnce(std::string& loaded, std::string_view file,
                      const std::function<void(std::string_view text, const std::string& path)>& read) {
    const std::string& data = Application::dataPath();
    if (loaded == data) return;
    // Set before the read, so a missing file is not looked for on every call.
    loaded = data;
    std::string path = data + "/audio/" + std::string(file);
    if (!Files::Exists(path)) return;
    if (auto text = Files::ReadAllText(path)) read(*text, path);
}

}  // namespace engine::audio_detail
