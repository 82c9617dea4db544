/*
 * Checks how subtitle text in SRT form is split into timed blocks, and how those blocks are then
 * handed out as time goes on. The table feeds whole file contents to the parser and compares every
 * resulting block, including input that is damaged or out of range, where a bad block is dropped
 * without an error. The last test asks one parser for successive times; the order of its calls
 * matters, because a block that has passed is removed.
 */
#include "game/ui/srt_parser.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlin {
namespace {

// From and to are seconds: 00:01:02.250 is 62.25 and 01:00:00.5 is 3600.5.
struct Expected {
    int index;
    double from, to;
    const char* text;
};

struct ParseCase {
    const char* name;
    const char* content;
    std::vector<Expected> blocks;
};

class SrtParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SrtParse, GivesTheBlocks) {
    const ParseCase& c = GetParam();
    SRTParser parser(c.content);
    const auto& got = parser.subtitles();
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.blocks.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Index, c.blocks[i].index) << i;
        EXPECT_DOUBLE_EQ(got[i].From, c.blocks[i].from) << i;
        EXPECT_DOUBLE_EQ(got[i].To, c.blocks[i].to) << i;
        EXPECT_DOUBLE_EQ(got[i].Length, c.blocks[i].to - c.blocks[i].from) << i;
        EXPECT_EQ(got[i].Text, c.blocks[i].text) << i;
    }
}

// Line ends may be LF, CR LF or a lone CR, yet each text line that a line break ends comes out
// with CR LF; text cut off by the end of input gets none. A bad index loses the block up to its
// blank line, while a bad time lets the next line be tried under the same index.
INSTANTIATE_TEST_SUITE_P(
    Cases, SrtParse,
    ::testing::Values(
        ParseCase{"EmptyLineKeepsOneBreak", "1\n00:00:01,500 --> 00:00:04,000\nHello\n\n", {{1, 1.5, 4, "Hello\r\n"}}},
        ParseCase{"TwoLinesJoined", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\nTwo\r\n\r\n",
                  {{1, 1, 2, "One\r\nTwo\r\n"}}},
        ParseCase{"NoFinalBlankLine", "1\n00:00:01,000 --> 00:00:02,000\nLast", {{1, 1, 2, "Last"}}},
        ParseCase{"DotsWithoutBlanks", "2\r00:01:02.250-->01:00:00.5\rDots\r\r", {{2, 62.25, 3600.5, "Dots\r\n"}}},
        ParseCase{"MissingIndexLosesThatBlock",
                  "00:00:01,000 --> 00:00:02,000\nLost\n\n2\n00:00:03,000 --> 00:00:04,000\nKept\n\n",
                  {{2, 3, 4, "Kept\r\n"}}},
        ParseCase{"BrokenTimeTriesTheNextLine",
                  "1\n00:00:xx,000 --> 00:00:02,000\n00:00:05,000 --> 00:00:06,000\nLate\n\n", {{1, 5, 6, "Late\r\n"}}},
        ParseCase{"OnePartOnly", "1\n00:00:01,000 -->\n\n", {}},
        ParseCase{"ByteOrderMarkLosesTheFirstBlock",
                  "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n\n",
                  {{2, 3, 4, "B\r\n"}}},
        ParseCase{"IndexTooLargeForItsType", "99999999999\n00:00:01,000 --> 00:00:02,000\nA\n\n", {}},
        ParseCase{"TimeTooLargeForItsType", "1\n999999999999:00:01,000 --> 00:00:02,000\nA\n\n", {}},
        ParseCase{"MinutesOutOfRange", "1\n00:61:01,000 --> 00:00:02,000\nA\n\n", {}},
        ParseCase{"LeftOverIndexAddsNothing", "1\n00:00:01,000 --> 00:00:02,000\nA\n\n7\n", {{1, 1, 2, "A\r\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Times must not go backwards here. The call at 2.5 removes block 1, the first call at 10 removes
// block 2 and returns block 3, and the second call at 10 removes that and finds the list empty.
// Blank means that more is to come, null that nothing is.
TEST(SrtParserTest, OneBlockLeavesPerCallGapsAreBlankAndTheEndIsNull) {
    SRTParser parser("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n\n"
                     "3\n00:00:04,000 --> 00:00:05,000\nC\n\n");
    EXPECT_EQ(parser.GetForTime(0.5f), SubtitleBlock::Blank());
    EXPECT_EQ(parser.GetForTime(1)->Index, 1);
    EXPECT_EQ(parser.GetForTime(2.5f), SubtitleBlock::Blank()) << "the gap after the first";
    EXPECT_EQ(parser.GetForTime(3)->Index, 2);
    // Far past the last two: only the second leaves in this call, so the third still shows.
    EXPECT_EQ(parser.GetForTime(10)->Index, 3) << "one block removed per call";
    EXPECT_EQ(parser.GetForTime(10), nullptr);
    EXPECT_EQ(parser.GetForTime(11), nullptr);
    EXPECT_EQ(SubtitleBlock::Blank()->Text, "");
}

}  // namespace
}  // namespace tavlin
