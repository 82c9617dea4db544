/*
 * Runs IsValidUtf8 over a table of byte strings it must accept and a table it must refuse, naming
 * the entry that fails.
 */
#include "engine/io/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Test, AcceptsWellFormedText) {
    // ED 9F BF and EE 80 80 are U+D7FF and U+E000, the neighbours of the surrogate range; F4 8F BF
    // BF is U+10FFFF, the last code point.
    for (const char* good : {"", "plain", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xED\x9F\xBF", "\xEE\x80\x80",
                             "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"})
        EXPECT_TRUE(IsValidUtf8(good)) << good;
    // The explicit length keeps the bytes after the embedded NUL, where a plain const char* would
    // end the text.
    EXPECT_TRUE(IsValidUtf8(std::string_view("a\0b", 3)));
}

TEST(Utf8Test, RefusesIllFormedText) {
    struct Bad {
        const char* what;
        const char* text;
    };
    const Bad bad[] = {
        {"lone continuation", "\x80"},       {"overlong two-byte", "\xC0\xAF"},
        {"overlong C1", "\xC1\xBF"},         {"overlong three-byte", "\xE0\x80\xAF"},
        {"overlong four-byte", "\xF0\x80\x80\xAF"}, {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"}, {"F5 lead", "\xF5\x80\x80\x80"},
        {"cut off", "\xE2\x82"},             {"bad continuation", "\xE2\x28\xA1"},
        {"latin-1", "caf\xE9"},              {"FF", "\xFF"},
    };
    for (const auto& b : bad) EXPECT_FALSE(IsValidUtf8(b.text)) << b.what;
}

}  // namespace
}  // namespace engine
