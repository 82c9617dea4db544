/*
 * Checks ParseJson and its quiet form: which texts give a tree, and what is reported for the rest.
 * Errors read as source name, line, column and message; ParseJson logs them, while ParseJsonQuiet
 * hands them back in a string. The nesting limit is tested at its edge and far beyond it, and
 * accepted texts are compared with the library's own parse.
 */
#include "engine/core/json_parse.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// By default blank text gives no value and no log entry, so a caller cannot tell it from bad text
// by the result alone; JsonBlank::Error makes it a logged error.
TEST(JsonParse, BlankTextIsNoRecordUnlessTheCallerSaysOtherwise) {
    LogCapture log;
    EXPECT_FALSE(ParseJson("", "save.json"));
    EXPECT_FALSE(ParseJson(" \n\t", "save.json"));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(ParseJson(" \n", "stage.json", JsonBlank::Error));
    EXPECT_TRUE(log.Contains(LogType::Error, "stage.json: the file is empty"));
}

TEST(JsonParse, BadTextNamesTheFileLineAndColumn) {
    const struct {
        const char* text;
        const char* message;  // the start of the logged line
    } cases[] = {
        {"{", "progress.json:1:2: syntax error"},
        {"{\"a\":}", "progress.json:1:6: syntax error"},
        {"[1,2", "progress.json:1:5: syntax error"},
        {"nul", "progress.json:1:4: syntax error"},
        {"{\"a\":1}x", "progress.json:1:8: syntax error"},
        {"\"\xFF\"", "progress.json:1:2: syntax error"},
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "progress.json:3:11: syntax error"},
        {"{\r\n\"a\": [1,\r\n 2,,3]}", "progress.json:3:4: syntax error"},
        {"[0,\n 1e400]", "progress.json:2:6: number overflow"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        // Entries from the previous case would break the check for exactly one message.
        log.Clear();
        EXPECT_FALSE(ParseJson(c.text, "progress.json")) << c.text;
        ASSERT_EQ(log.entries().size(), 1u) << c.text;
        EXPECT_EQ(log.entries()[0].type, LogType::Error);
        // rfind from position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(log.entries()[0].text.rfind(c.message, 0), 0u) << log.entries()[0].text;
        EXPECT_EQ(log.entries()[0].text.find("[json.exception"), std::string::npos) << log.entries()[0].text;
    }
}

TEST(JsonParse, NestingIsLimitedAtTheLimitAndReportedWhereItGoesTooDeep) {
    LogCapture log;
    // Builds lists at even levels and objects at odd ones, then closes them in reverse so that the
    // pairs match: three levels give [{"k":[0]}].
    auto nested = [](int levels, const std::string& inner = "") {
        std::string text;
        for (int i = 0; i < levels; ++i) text += i % 2 ? "{\"k\":" : "[";
        text += inner.empty() ? "0" : inner;
        for (int i = levels - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
        return text;
    };
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth), "bundle"));
    EXPECT_TRUE(log.entries().empty());

    EXPECT_FALSE(ParseJson("\n" + nested(kMaxJsonDepth + 1), "bundle"));
    // Level 257 opens at the 257th bracket of line 2; "{\"k\":" is five characters.
    const int column = 1 + (kMaxJsonDepth / 2) * 1 + (kMaxJsonDepth / 2) * 5;
    EXPECT_TRUE(log.Contains(LogType::Error, "bundle:2:" + std::to_string(column) + ": nesting deeper than 256 levels"))
        << log.entries()[0].text;

    // Far too deep: no stack is spent on it.
    log.Clear();
    std::string runaway(300000, '[');
    EXPECT_FALSE(ParseJson(runaway + std::string(300000, ']'), "stage_01.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "stage_01.json:1:257: nesting deeper"));

    // A syntax error before the deep point is the fault to report.
    log.Clear();
    // The stray 2 is the fourth character, well before the depth limit is reached.
    EXPECT_FALSE(ParseJson("[1 2" + runaway, "stage_01.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "stage_01.json:1:4: syntax error")) << log.entries()[0].text;

    // Brackets inside strings (escaped quotes included) do not count.
    log.Clear();
    // The escaped quote stands between the two runs: a scan that took it for the end of the string
    // would count the 1000 braces after it as nesting.
    EXPECT_TRUE(ParseJson("[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", "strings"));
    EXPECT_TRUE(log.entries().empty());
}

TEST(JsonParse, BuildsTheSameTreeAsTheLibrary) {
    // Key order, repeated keys (a small object and one past the size where keys are indexed),
    // objects inside lists inside objects.
    std::string wide = "{";
    // Forty members share 25 keys, so k0 to k14 come twice; k0 is first 0 and later 25.
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + ",";
    wide += "\"last\":{\"z\":1,\"a\":[{\"y\":2,\"b\":{}},[],{\"y\":3,\"y\":[4]}]}}";
    const std::string texts[] = {
        R"({"b":1,"a":2,"c":{"d":[1,{"e":null,"f":"g"}],"h":true}})",
        R"({"a":1,"b":{"c":2},"a":{"x":[1,2]},"b":3})",
        R"([{"a":1},{"b":[{"c":{"d":{}}}]},[[{"e":1.5}]]])",
        wide,
    };
    for (const std::string& text : texts) {
        auto parsed = ParseJson(text, "tree");
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, nlohmann::ordered_json::parse(text)) << text;
        // Equality treats 1 and 1.0 as the same, but their written forms differ.
        EXPECT_EQ(parsed->dump(), nlohmann::ordered_json::parse(text).dump()) << text;
    }
}

TEST(JsonParse, QuietFormGivesTheMessageInsteadOfLoggingIt) {
    LogCapture log;
    std::string error;
    // With an empty source name the message starts at the line number, without a leading colon.
    EXPECT_FALSE(ParseJsonQuiet("[1,", "", JsonBlank::Error, error));
    EXPECT_EQ(error.rfind("1:4: syntax error", 0), 0u) << error;
    EXPECT_TRUE(ParseJsonQuiet("[1]", "x", JsonBlank::Error, error));
    // A successful parse clears the message left by the failed one before it.
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace engine
