/*
 * Checks how a locale name becomes a language number, first for names passed in and then for the
 * names found in the environment.
 */
#include "engine/io/system_language.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemLanguageTest, LocaleNamesMapToTheGameNumbers) {
    // Encoding, modifier and letter case don't matter. The region counts for Chinese, where zh
    // alone is 6, zh_CN 40 and zh_TW 41. Names without a number of their own give 42, and
    // "english" is not cut down to "en".
    const struct { const char* locale; int number; } cases[] = {
        {"zh", 6},           {"zh_CN.UTF-8", 40}, {"zh_TW.UTF-8", 41}, {"zh_HK", 41},   {"zh_SG", 40},
        {"cs_CZ.UTF-8", 7},  {"en_US.UTF-8", 10}, {"en_GB", 10},       {"en", 10},      {"fr_FR@euro", 14},
        {"de_DE.UTF-8", 15}, {"he_IL", 17},       {"iw_IL", 17},       {"hu_HU", 18},   {"it_IT", 21},
        {"ja_JP.UTF-8", 22}, {"ko_KR.EUC-KR", 23}, {"pl_PL", 27},      {"pt_BR.UTF-8", 28}, {"ro_RO", 29},
        {"ru_RU.KOI8-R", 30}, {"es_ES", 34},      {"tr_TR", 37},       {"nl_NL", 42},   {"C", 42},
        {"POSIX", 42},       {"", 42},            {"DE_de", 15},       {"zh-TW", 41},   {"english", 42},
    };
    for (const auto& c : cases) EXPECT_EQ(GetSystemLanguage(c.locale), c.number) << c.locale;
}

TEST(SystemLanguageTest, EnvironmentOrderIsLcAllThenMessagesThenLang) {
    // Copies the text, since setenv may invalidate getenv's pointer, and notes whether the
    // variable was set, so that restore can tell empty from unset.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return std::pair<std::string, bool>(v ? v : "", v != nullptr);
    };
    auto all = keep("LC_ALL"), messages = keep("LC_MESSAGES"), lang = keep("LANG");
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    EXPECT_EQ(GetSystemLanguage(), 15);
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(GetSystemLanguage(), 14);
    setenv("LC_ALL", "ja_JP", 1);
    EXPECT_EQ(GetSystemLanguage(), 22);
    auto restore = [](const char* name, const std::pair<std::string, bool>& v) {
        if (v.second) setenv(name, v.first.c_str(), 1);
        else unsetenv(name);
    };
    // The EXPECT checks above don't end the test when they fail, so this still runs.
    restore("LC_ALL", all);
    restore("LC_MESSAGES", messages);
    restore("LANG", lang);
}

}  // namespace
}  // namespace engine
