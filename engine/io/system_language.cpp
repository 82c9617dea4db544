/*
 * Turns the POSIX locale into a language number. One overload picks the environment variable; the
 * other cuts the locale name into language and territory and looks the language up, with Chinese
 * split further by territory.
 */
#include "engine/io/system_language.h"

#include <cstdlib>
#include <string>

namespace engine {
namespace {

struct Language {
    std::string_view code;
    int number;
};

constexpr Language kLanguages[] = {
    {"zh", 6},  {"cs", 7},  {"en", 10}, {"fr", 14}, {"de", 15}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"it", 21},
    {"ja", 22}, {"ko", 23}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"es", 34}, {"tr", 37},
};

// Changes ASCII letters alone, so the result doesn't depend on the C locale.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

}  // namespace

int GetSystemLanguage(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; "-" also accepted between the first two.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // With no separator sep is npos and substr takes the whole name, so "fr" works like "fr_FR".
    std::size_t sep = locale.find_first_of("_-");
    std::string language = Lower(locale.substr(0, sep));
    std::string territory = sep == std::string_view::npos ? std::string() : Lower(locale.substr(sep + 1));
    if (language == "zh") {
        if (territory == "cn" || territory == "sg" || territory == "hans") return 40;
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant") return 41;
        return 6;
    }
    for (const auto& l : kLanguages)
        if (language == l.code) return l.number;
    return kOtherLanguage;
}

int GetSystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty value counts as unset. The first non-empty one decides even when its language
        // is unknown: LC_ALL=C gives 42 whatever LANG says.
        if (value && *value) return GetSystemLanguage(value);
    }
    return kOtherLanguage;
}

}  // namespace engine
