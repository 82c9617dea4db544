#pragma once
// CopyDir: folder wiping and copying, for the run-time checkpoint files.
#include <string>
#include <vector>

namespace tavlin {

class CopyDir {
public:
    // Deletes the files directly in folder that are not named in excluded (all of them when
    // excluded is null), then every sub-folder whole. The folder itself stays.
    static void DeleteAll(const std::string& folder, const std::vector<std::string>* excluded = nullptr);
    // Copies source into target (created when missing), sub-folders too, replacing files of the
    // same name; nothing when the two are the same folder (ignoring case).
    static void CopyAll(const std::string& source, const std::string& target);
};

}  // namespace tavlin
