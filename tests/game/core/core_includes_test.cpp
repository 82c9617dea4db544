// game/core/ sits below every other folder of game/: its files include nothing of game/ outside
// it but the input records the back-button test reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tavlin {
namespace {

const std::set<std::string> kCoreIncludesAllowedOutside = {
    "game/input/game_input_event.h",
    "game/input/input_manager.h",
};

// Every "game/..." include of a file outside game/core/, as "file: include".
std::vector<std::string> CoreIncludesOfHigherFolders(const std::filesystem::path& coreDir) {
    static const std::regex include(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(coreDir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            std::string target = match[1];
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
