/*
 * Empties a folder, with an optional keep-list, and copies one folder tree over another through
 * the engine's file helpers. The two operations share no state.
 */
#include "game/stage/copy_dir.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/io/files.h"

namespace tavlin {

namespace fs = std::filesystem;
namespace Files = engine::Files;

void CopyDir::DeleteAll(const std::string& folder, const std::vector<std::string>* excluded) {
    for (const std::string& file : Files::ListFiles(folder)) {
        std::string name = fs::path(file).filename().string();
        // The comparison uses the bare file name and is case-sensitive, so an entry holding a path
        // matches nothing.
        if (excluded && std::find(excluded->begin(), excluded->end(), name) != excluded->end()) continue;
        Files::Delete(file);
    }
    for (const std::string& dir : Files::ListDirectories(folder)) Files::DeleteDirectory(dir);
}

void CopyDir::CopyAll(const std::string& source, const std::string& target) {
    std::error_code ec;
    // Brings two spellings of one folder to the same text: "Save/../Save/" and "save" both end as
    // the lower-case absolute path without a trailing slash.
    auto full = [&](const std::string& p) {
        std::string s = fs::absolute(p, ec).lexically_normal().string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    if (full(source) == full(target)) return;
    Files::CopyDirectory(source, target);
}

}  // namespace tavlin
