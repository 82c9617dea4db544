/*
 * Checks the writer and reader of one fixed binary message: a header, a single string record and
 * an end byte. The tests build streams from the named pieces below, so a bad stream differs from a
 * good one at a known place. A refusal gives nullopt and a logged error, and the writer refuses
 * text that the reader would not take back.
 */
#include "engine/io/nrbf.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Record type 0, then four little-endian 32-bit values: root id 1 at index 1, header id -1 at 5,
// major version 1 at 9 and minor version 0 at 13. The indexes in kBadStreams depend on this.
const Bytes kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                       0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Lands at index 17: record type 6, then object id 1, the root id named in the header. The length
// prefix follows at index 22.
const Bytes kStringRecord = {0x06, 0x01, 0x00, 0x00, 0x00};
const Bytes kEnd = {0x0B};
// Constants in one file are initialised from top to bottom, so this must stay below the pieces it
// joins and above kBadStreams.
const Bytes kHi = Cat({kHeader, kStringRecord, {0x02, 'h', 'i'}, kEnd});

// Works on a copy, so the shared constant stays intact. The index must lie within the data, as it
// is not checked.
Bytes WithByte(Bytes b, size_t index, std::uint8_t value) {
    b[index] = value;
    return b;
}

TEST(NrbfTest, WritesExactlyTheOneStringShape) {
    EXPECT_EQ(Nrbf::WriteString("hi"), kHi);
    EXPECT_EQ(Nrbf::WriteString(""), Cat({kHeader, kStringRecord, {0x00}, kEnd}));
}

TEST(NrbfTest, ReadsBackWhatItWrites) {
    // The sizes sit where the length prefix grows: 127 is the last that fits one byte, 128 needs
    // two and 16384 needs three.
    for (size_t size : {size_t{0}, size_t{1}, size_t{127}, size_t{128}, size_t{300}, size_t{16384}, Nrbf::kMaxStringBytes}) {
        std::string text(size, 'x');
        if (size > 2) text.replace(0, 2, "\xC3\xA9");  // some multi-byte UTF-8 as well
        auto bytes = Nrbf::WriteString(text);
        ASSERT_TRUE(bytes) << size;
        EXPECT_EQ(Nrbf::ReadString(*bytes, "extras.sav"), text) << size;
    }
}

TEST(NrbfTest, LengthPrefixUsesSevenBitGroups) {
    auto bytes = Nrbf::WriteString(std::string(300, 'a'));
    ASSERT_TRUE(bytes);
    // The low seven bits of 300 are 0x2C, and 0x80 is added because another byte follows. The rest
    // is 300 >> 7 = 2.
    EXPECT_EQ((*bytes)[22], 0xAC);  // 300 = 0b10'0101100
    EXPECT_EQ((*bytes)[23], 0x02);
    EXPECT_EQ(bytes->size(), 22 + 2 + 300 + 1u);
}

TEST(NrbfTest, WriterRefusesWhatCouldNotBeReadBack) {
    LogCapture log;
    EXPECT_EQ(Nrbf::WriteString(std::string(Nrbf::kMaxStringBytes + 1, 'a')), std::nullopt);
    EXPECT_EQ(Nrbf::WriteString("\xFF"), std::nullopt);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

struct BadStream {
    const char* what;
    Bytes bytes;
};

// Some lengths need working out: 82 00 means 2, which 02 says in one byte; FF FF FF FF 0F is
// 4294967295; 81 80 40 is 1 + 64 * 16384 = 1048577, one byte over the limit.
const BadStream kBadStreams[] = {
    {"empty", {}},
    {"another first record", WithByte(kHi, 0, 0x01)},
    {"root id 2", WithByte(kHi, 1, 0x02)},
    {"header id 0", Cat({{0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0}, kStringRecord, {0x00}, kEnd})},
    {"major version 2", WithByte(kHi, 9, 0x02)},
    {"minor version 1", WithByte(kHi, 13, 0x01)},
    {"cut-off header", Bytes(kHeader.begin(), kHeader.begin() + 10)},
    {"header only", kHeader},
    {"array record where the string belongs", WithByte(kHi, 17, 0x07)},
    {"object id 2", WithByte(kHi, 18, 0x02)},
    {"cut-off string record", Cat({kHeader, {0x06, 0x01, 0x00}})},
    {"cut-off length", Cat({kHeader, kStringRecord, {0x80}})},
    {"length not in shortest form", Cat({kHeader, kStringRecord, {0x82, 0x00, 'h', 'i'}, kEnd})},
    {"length over five bytes", Cat({kHeader, kStringRecord, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, kEnd})},
    {"length beyond int32", Cat({kHeader, kStringRecord, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, kEnd})},
    {"length beyond the data", Cat({kHeader, kStringRecord, {0x05, 'h', 'i'}, kEnd})},
    {"length over 1 MiB", Cat({kHeader, kStringRecord, {0x81, 0x80, 0x40}, kEnd})},
    {"invalid UTF-8", Cat({kHeader, kStringRecord, {0x02, 0xC3, 0x28}, kEnd})},
    {"no message end", Cat({kHeader, kStringRecord, {0x02, 'h', 'i'}})},
    {"another record after the string", Cat({kHeader, kStringRecord, {0x02, 'h', 'i'}, kStringRecord})},
    {"a byte after the message end", Cat({kHi, {0x00}})},
    {"a second message", Cat({kHi, kHi})},
};

TEST(NrbfTest, RefusesEveryOtherStreamWithALoggedError) {
    for (const auto& bad : kBadStreams) {
        SCOPED_TRACE(bad.what);
        LogCapture log;
        EXPECT_EQ(Nrbf::ReadString(bad.bytes, "extras.sav"), std::nullopt);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "extras.sav"));
    }
}

}  // namespace
}  // namespace engine
