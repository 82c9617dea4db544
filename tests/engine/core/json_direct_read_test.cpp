/*
 * Holds ReadJsonDirect to the JSON library's own parse. Texts it accepts, both hand-written ones
 * and the shipped data files, must give a tree that SameTree finds identical to the library's.
 * Texts it does not take must come back empty, whether they are malformed or merely left to
 * ParseJson.
 */
#include "engine/core/json_direct_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/json_parse.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Equal values of the same kinds all the way down (1, 1u and 1.0 compare equal as values).
::testing::AssertionResult SameTree(const json& a, const json& b, const std::string& at = "$") {
    // Kinds come first because the later steps depend on them: the object and array branches test
    // only a and then treat b as the same kind.
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": " << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
        // ordered_json keeps members in insertion order, so walking both in step checks the order
        // of keys as well as their values. The equal sizes checked above keep ib from running past
        // its end.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": key " << ia.key() << " vs " << ib.key();
            if (auto r = SameTree(*ia, *ib, at + "." + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = SameTree(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Comparing the written form tells -0.0 from 0.0, which are equal as numbers.
    if (a.dump() != b.dump()) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(JsonDirectRead, GivesTheLibrarysTreeForEveryKindOfValue) {
    // The long integers sit on the edges where the number kind changes: 18446744073709551615 still
    // fits an unsigned 64-bit integer and one more becomes a double; -9223372036854775808 fits a
    // signed one and one less becomes a double.
    const std::string texts[] = {
        "0", "-0", "7", "-7", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "0.5", "-0.0", "1e5", "1E-5", "2.5e+3", "123456789012345678901234567890",
        "4.9406564584124654e-324", "1.7976931348623157e308", "0.1", "3.14159265358979323846",
        "true", "false", "null", "\"\"", "\"plain\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
        "\"\\u0041\\u00e9\\u20AC\\ud83d\\ude00\\u0000x\"", "\"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
        "\xEF\xBB\xBF{\"bom\": 1}", " \t\r\n[ 1 , 2 ,\n3 ] \n",
        R"({"b":1,"a":2,"c":{"d":[1,{"e":null,"f":"g"}],"h":true},"a":[]})",
        R"([[],{},[{}],{"":""}, "a very long string that does not fit in place at all"])",
    };
    for (const std::string& text : texts) {
        auto direct = ReadJsonDirect(text);
        ASSERT_TRUE(direct) << text;
        EXPECT_TRUE(SameTree(*direct, json::parse(text))) << text;
    }
}

TEST(JsonDirectRead, GivesTheLibrarysTreeForEveryDataFile) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TAVLIN_SOURCE_DIR) + "/data")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto direct = ReadJsonDirect(text.str());
        ASSERT_TRUE(direct) << entry.path();
        EXPECT_TRUE(SameTree(*direct, json::parse(text.str()))) << entry.path();
        ++files;
    }
    // Without this the test would pass having compared nothing, for example if the data directory
    // held no .json files.
    EXPECT_GT(files, 0);
}

// Bad text, and good text it leaves to the full parse, which the parse still reads.
TEST(JsonDirectRead, StepsAsideForWhatItDoesNotTake) {
    const char* bad[] = {
        "", " ", "{", "[1,]", "{\"a\":1,}", "01", "-", "1.", ".5", "1e", "+1", "tru", "nulls", "[1 2]", "{\"a\" 1}",
        "{1:2}", "\"open", "\"tab\there\"", "\"\\x\"", "\"\\u12\"", "\"\\udc00\"", "\"\\ud800x\"", "\"\\ud800\\u0041\"",
        "\"\xFF\"", "\"\xC0\xAF\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xC3\"",
        "\xEF\xBB{}", "[1]x", "1e400", "[\"a\"]]",
    };
    for (const char* text : bad) EXPECT_FALSE(ReadJsonDirect(text)) << text;
    // One level past the limit is refused and exactly the limit is taken, so the bound is
    // inclusive.
    std::string deep(kMaxJsonDepth + 1, '[');
    EXPECT_FALSE(ReadJsonDirect(deep + "0" + std::string(kMaxJsonDepth + 1, ']')));
    std::string limit(kMaxJsonDepth, '[');
    EXPECT_TRUE(ReadJsonDirect(limit + "0" + std::string(kMaxJsonDepth, ']')));

    // Underflow is the library's zero, by way of the full parse.
    auto tiny = ParseJson("[1e-400]", "tiny");
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(SameTree(*tiny, json::parse("[1e-400]")));
}

}  // namespace
}  // namespace engine
