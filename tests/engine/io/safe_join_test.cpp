/*
 * Checks how a folder and a name are joined into a path. SafeJoin takes one plain file name, while
 * SafeJoinPath takes a relative path and holds each part to the same rules. A refusal gives
 * nullopt and logs one error.
 */
#include "engine/io/safe_join.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(SafeJoinTest, JoinsPlainNames) {
    EXPECT_EQ(SafeJoin("/data/AssetBundles", "stage_03.bundle"), "/data/AssetBundles/stage_03.bundle");
    // A slash at the end of the folder is not doubled, and an empty folder adds none, which would
    // make the path absolute.
    EXPECT_EQ(SafeJoin("/data/AssetBundles/", "a"), "/data/AssetBundles/a");
    EXPECT_EQ(SafeJoin("", "intro-1.json"), "intro-1.json");
    EXPECT_EQ(SafeJoin("root", "..."), "root/...");  // only "." and ".." name folders
    EXPECT_EQ(SafeJoin("root", ".hidden"), "root/.hidden");
    // The longest allowed name; one character more is refused below.
    EXPECT_EQ(SafeJoin("root", std::string(kMaxFileNameLength, 'n')), "root/" + std::string(kMaxFileNameLength, 'n'));
}

struct Refused {
    // A string and not a char pointer, since one name holds a zero byte.
    std::string name;
    const char* why;
};

TEST(SafeJoinTest, RefusesAnythingButAPlainFileName) {
    const Refused refused[] = {
        {"", "empty"},
        {".", "folder"},
        {"..", "folder"},
        {"/etc/passwd", "absolute"},
        {"../prefs.json", "separator"},
        {"a/b", "separator"},
        {"a\\b", "separator"},
        {"..\\..\\x", "separator"},
        {"C:x", "character"},
        {"name with space", "character"},
        {"caf\xC3\xA9", "character"},
        {std::string("a\0b", 3), "character"},
        {"line\nbreak", "character"},
        {"~", "character"},
        {std::string(kMaxFileNameLength + 1, 'n'), "too long"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        LogCapture log;
        EXPECT_FALSE(IsPlainFileName(r.name));
        EXPECT_EQ(SafeJoin("/root", r.name), std::nullopt);
        // Both calls above refuse the name but only SafeJoin logs, so one error is expected.
        ASSERT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, r.why));
        // Refused names may hold line breaks or other control bytes, which must not reach the log
        // as they are.
        for (const auto& e : log.entries())
            for (char c : e.text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "unprintable byte in the log";
    }
}

TEST(SafeJoinTest, JoinsARelativePathPartByPart) {
    EXPECT_EQ(SafeJoinPath("/sa", "Subtitles/en/intro.srt"), "/sa/Subtitles/en/intro.srt");
    // Empty parts from leading or double slashes are dropped, so the result stays under the
    // folder.
    EXPECT_EQ(SafeJoinPath("/sa", "/Movies//intro.json"), "/sa/Movies/intro.json");
    LogCapture log;
    // The first two have no part left to join.
    for (const char* bad : {"", "/", "Subtitles/../../x", "Movies/./a", "a\\..\\b", "SAVES/bad name.save"})
        EXPECT_EQ(SafeJoinPath("/sa", bad), std::nullopt) << bad;
    EXPECT_EQ(log.Count(LogType::Error), 6);
}

}  // namespace
}  // namespace engine
