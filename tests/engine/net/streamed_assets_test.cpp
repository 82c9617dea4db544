/*
 * Checks loading files from a root folder as text and as raw bytes. Every test runs on its own
 * temporary folder, which SetUp fills with a save, a subtitle file with a UTF-8 byte order mark,
 * one without, and a text that is not UTF-8. The tests pass that folder and a relative path to a
 * loader and compare the optional result; where logging matters, a LogCapture made just before the
 * call shows what was reported.
 */
#include "engine/net/streamed_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

class StreamedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Subtitles/en");
        std::filesystem::create_directories(root / "SAVES");
        Write("SAVES/cp_1.save", "{\"a\":1}");
        // The literal is split after the mark because a hex escape swallows every hex digit that
        // follows: "\xBF1" would be read as one escape.
        Write("Subtitles/en/intro.srt", "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
        Write("Subtitles/en/plain.srt", "1\nHi\n");
        // The byte E9 announces a longer UTF-8 sequence, but the file ends there, so decoding has
        // to fail.
        Write("latin1.txt", "caf\xE9");
    }
    // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before a loader opens it.
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(root / name, std::ios::binary) << bytes; }

    testing_support::TempFolder root;
};

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST_F(StreamedAssetsTest, ReadsText) {
    EXPECT_EQ(LoadFromStreamingAssets(root.path(), "SAVES/cp_1.save"), "{\"a\":1}");
    // A leading slash still means a path below the root, not one from the top of the disk.
    EXPECT_EQ(LoadFromStreamingAssets(root.path(), "/SAVES/cp_1.save"), "{\"a\":1}");
    EXPECT_EQ(LoadFromStreamingAssets(root.path(), "Subtitles/en/intro.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
}

TEST_F(StreamedAssetsTest, BytesSkippingTheByteOrderMark) {
    auto raw = LoadBytesFromStreamingAssets(root.path(), "Subtitles/en/intro.srt");
    ASSERT_TRUE(raw);
    EXPECT_EQ(AsText(*raw), "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    auto skipped = LoadBytesFromStreamingAssetsSkippingBom(root.path(), "Subtitles/en/intro.srt");
    ASSERT_TRUE(skipped);
    EXPECT_EQ(AsText(*skipped), "1\n00:00:01,000 --> 00:00:02,000\nHi\n");

    LogCapture log;
    auto plain = LoadBytesFromStreamingAssetsSkippingBom(root.path(), "Subtitles/en/plain.srt");
    ASSERT_TRUE(plain);
    EXPECT_EQ(AsText(*plain), "1\nHi\n");  // no mark: nothing of the content is cut
    EXPECT_TRUE(log.Contains(LogType::Warning, "plain.srt"));
}

TEST_F(StreamedAssetsTest, MissingRefusedOrBadFilesGiveNothingAndLog) {
    struct Case {
        const char* path;
        const char* fragment;
    };
    // The third path would come out at x inside the root and is refused all the same. SAVES exists
    // but is a folder, which counts as not found.
    for (const Case& c : {Case{"SAVES/none.save", "not found"}, Case{"../outside.txt", "Refused"},
                          Case{"Subtitles/en/../../x", "Refused"}, Case{"latin1.txt", "not UTF-8"},
                          Case{"SAVES", "not found"}}) {
        SCOPED_TRACE(c.path);
        // A new capture for each path, so a message from an earlier case cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_EQ(LoadFromStreamingAssets(root.path(), c.path), std::nullopt);
        EXPECT_TRUE(log.Contains(LogType::Error, c.fragment));
    }
    LogCapture log;
    EXPECT_EQ(LoadBytesFromStreamingAssets(root.path(), "SAVES/none.save"), std::nullopt);
    EXPECT_EQ(LoadBytesFromStreamingAssetsSkippingBom(root.path(), "none"), std::nullopt);
    // One error for each failed load: the skipping variant does not report the same failure twice.
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

}  // namespace
}  // namespace engine
