// game/core/ sits below every other folder of game/: its files include nothing of game/ outside
// it but the input records the back-button test reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace tavlin {
namespace {

const std::set<std::string> kCoreIncludesAllowedOutside = {
    "game/input/game_input_event.h",
    "game/input/input_manager.h",
};

// The quoted path of an include line, or nothing. (A plain scan: std::regex draws a false
// maybe-uninitialized warning from GCC in the sanitizer build.)
std::string CoreIncludedPath(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return {};
    size_t end = line.find('"', i + 1);
    return end == std::string::npos ? std::string{} : line.substr(i + 1, end - i - 1);
}

// Every "game/..." include of a file outside game/core/, as "file: include".
std::vector<std::string> CoreIncludesOfHigherFolders(const std::filesystem::path& coreDir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(coreDir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::string target = CoreIncludedPath(line);
            if (target.rfind("game/", 0) != 0) continue;
            if (target.rfind("game/core/", 0) == 0 || kCoreIncludesAllowedOutside.count(target)) continue;
            found.push_back(entry.path().filename().string() + ": " + target);
        }
    }
    return found;
}

TEST(CoreIncludes, ReachNoHigherFolder) {
    std::filesystem::path coreDir = std::filesystem::path(TAVLIN_SOURCE_DIR) / "game" / "core";
    ASSERT_TRUE(std::filesystem::is_directory(coreDir)) << coreDir;
    std::vector<std::string> upward = CoreIncludesOfHigherFolders(coreDir);
    std::string listed;
    for (const std::string& u : upward) listed += "\n  " + u;
    EXPECT_TRUE(upward.empty()) << "game/core/ includes higher folders:" << listed;
}

}  // namespace
}  // namespace tavlin
