// The extras file's bytes: a known state written and read back, and streams damaged at every
// step refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/nrbf.h"
#include "game/ui/extras_file.h"

namespace tavlin::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Wraps a text in a string stream without looking at it, so tests can store texts the real writer
// would never produce. A failed write gives an empty stream instead of a dereferenced empty
// optional.
Bytes StreamOf(const std::string& text) {
    auto bytes = engine::Nrbf::WriteString(text);
    return bytes ? *bytes : Bytes{};
}

// The state goes through three layers: JSON, then Base64, then one string record. The expected
// bytes are put together by hand, so a matching mistake in writer and reader cannot hide.
TEST(ExtrasFile, AKnownStateHasItsExactBytesAndReadsBack) {
    ExtrasFileState state{{"EXTRA_01_TITLE", "Żuk"}, true, 3};
    ASSERT_EQ(ExtrasFileJson(state).value_or(""), R"({"unlocked":["EXTRA_01_TITLE","Żuk"],"wereNewAdded":true,"mel":3})");
    const std::string base64 = engine::Base64::Encode(*ExtrasFileJson(state));
    // The header takes 17 bytes, so the record type 6 is at index 17, its four-byte id follows and
    // the length is at index 22. The damage test below changes bytes at these offsets.
    Bytes expected = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0,  // header
                      6, 1, 0, 0, 0};                                                  // the string
    // The length takes a single byte only below 128. Here the JSON has 66 bytes, since Ż takes
    // two, and 66 / 3 * 4 gives 88 characters.
    ASSERT_LT(base64.size(), 128u);
    expected.push_back(static_cast<std::uint8_t>(base64.size()));
    expected.insert(expected.end(), base64.begin(), base64.end());
    expected.push_back(11);  // end
    const auto bytes = ExtrasFileBytes(state);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, expected);

    const auto back = ReadExtrasFile(*bytes, "extras.sav");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->unlocked, state.unlocked);
    EXPECT_TRUE(back->wereNewAdded);
    EXPECT_EQ(back->mel, 3);

    EXPECT_EQ(ExtrasFileJson({}).value_or(""), R"({"unlocked":[],"wereNewAdded":false,"mel":2})");
}

TEST(ExtrasFile, DamagedStreamsAreRefusedWithTheirStep) {
    // This state gives 47 bytes of JSON and 64 characters of Base64, so the whole stream has 88
    // bytes.
    const Bytes good = *ExtrasFileBytes({{"a"}, false, 2});
    Bytes otherRecord = good;
    otherRecord[17] = 1;  // not a string record
    Bytes pastData = good;
    // After the length byte 65 bytes remain, the text and the end marker, so 120 points past them
    // while still fitting a one-byte length.
    pastData[22] = 120;  // a length beyond the bytes
    Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // The brackets balance, so this is well-formed JSON, 300 arrays deep. The reader has to come
    // back with an error line.
    const std::string deep = R"({"unlocked":)" + std::string(300, '[') + std::string(300, ']') + "}";
    struct Case {
        const char* what;
        Bytes bytes;
        const char* line;  // a part of the error line
    };
    // The cases go from the outer layer inwards: record, Base64, UTF-8, JSON, then the fields.
    // From the missing mel to the large one, a single field is wrong and the others are valid, so
    // the error line must name that field's problem. The large mel is 2 to the power of 32, which
    // would turn into 0 if cut to 32 bits.
    const std::vector<Case> cases = {
        {"another record", otherRecord, "extras.sav"},
        {"a length past the data", pastData, "extras.sav"},
        {"cut off", cut, "extras.sav"},
        {"empty", {}, "extras.sav"},
        {"Base64 with a space", StreamOf("eyJ1 bmxvY2tlZCI6W119"), "not Base64"},
        {"invalid UTF-8", StreamOf(engine::Base64::Encode(std::string("{\"unlocked\":[\"\xff\"]}"))), "not UTF-8"},
        {"not JSON", StreamOf(engine::Base64::Encode(std::string("{\"unlocked\":"))), "extras.sav"},
        {"a list", StreamOf(engine::Base64::Encode(std::string("[]"))), "not an object"},
        {"no mel", StreamOf(engine::Base64::Encode(std::string(R"({"unlocked":[],"wereNewAdded":true})"))), "missing"},
        {"a number as a name", StreamOf(engine::Base64::Encode(std::string(R"({"unlocked":[1],"wereNewAdded":true,"mel":2})"))), "names"},
        {"names not a list", StreamOf(engine::Base64::Encode(std::string(R"({"unlocked":"a","wereNewAdded":true,"mel":2})"))), "not a list"},
        {"the flag a number", StreamOf(engine::Base64::Encode(std::string(R"({"unlocked":[],"wereNewAdded":1,"mel":2})"))), "true or false"},
        {"mel a text", StreamOf(engine::Base64::Encode(std::string(R"({"unlocked":[],"wereNewAdded":true,"mel":"2"})"))), "mel"},
        {"mel a fraction", StreamOf(engine::Base64::Encode(std::string(R"({"unlocked":[],"wereNewAdded":true,"mel":2.5})"))), "mel"},
        {"mel too large", StreamOf(engine::Base64::Encode(std::string(R"({"unlocked":[],"wereNewAdded":true,"mel":4294967296})"))), "mel"},
        {"deep nesting", StreamOf(engine::Base64::Encode(deep)), "extras.sav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        EXPECT_FALSE(ReadExtrasFile(c.bytes, "extras.sav"));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.line));
    }
}

// The reader hands on -4 as it stands. Raising small values to the first stage is left to the
// manager, as its own tests show.
TEST(ExtrasFile, UnknownFieldsAreIgnoredAndANegativeMelIsRead) {
    const auto state = ReadExtrasFile(
        StreamOf(engine::Base64::Encode(std::string(R"({"unlocked":["b"],"wereNewAdded":false,"mel":-4,"x":1})"))), "f");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->unlocked, std::vector<std::string>{"b"});
    EXPECT_EQ(state->mel, -4);
}

}  // namespace
}  // namespace tavlin::test
