/*
 * Answers questions about a language number (table name, chooser position, font slot, outline
 * width) and tests text for Hebrew letters. Nothing here keeps state, and a number without a case
 * of its own still gets an answer: its digits as a name, -1 as a position, the European font and
 * outline. The locale manager builds table paths from the names and uses the position to test
 * whether a language is offered.
 */
#include "game/text/languages.h"

namespace tavlin {

namespace {
// The platform's system-language list, by number.
constexpr std::array<const char*, 43> kLanguagesNames = {
    "Afrikaans", "Arabic",    "Basque",    "Belarusian", "Bulgarian",  "Catalan",       "Chinese",
    "Czech",     "Danish",    "Dutch",     "English",    "Estonian",   "Faroese",       "Finnish",
    "French",    "German",    "Greek",     "Hebrew",     "Hungarian",  "Icelandic",     "Indonesian",
    "Italian",   "Japanese",  "Korean",    "Latvian",    "Lithuanian", "Norwegian",     "Polish",
    "Portuguese", "Romanian", "Russian",   "SerboCroatian", "Slovak",  "Slovenian",     "Spanish",
    "Swedish",   "Thai",      "Turkish",   "Ukrainian",  "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

// The Hebrew set: the letters with their final forms but U+05D9, the points U+05BC, U+05C1 and
// U+05C2, and U+202C.
constexpr bool LanguagesInHebrewSet(char32_t c) {
    // U+05D9 lies inside the letter range, so it has to be cut out here: U+05D8 and U+05DA pass,
    // U+05D9 does not.
    if (c >= 0x05D0 && c <= 0x05EA) return c != 0x05D9;
    return c == 0x05BC || c == 0x05C1 || c == 0x05C2 || c == 0x202C;
}
}  // namespace

std::string Languages::Name(int number) {
    // The number is the index into the list, so 10 gives "English" and 42 "Unknown", while 43 or
    // -1 comes back as its own digits.
    if (number >= 0 && number < static_cast<int>(kLanguagesNames.size())) return kLanguagesNames[number];
    return std::to_string(number);
}

int Languages::PositionOf(int number) {
    // The order of AvailableLanguages is the chooser order: English (10) is at 0 and Hebrew (17)
    // at 15.
    for (size_t i = 0; i < AvailableLanguages.size(); ++i)
        if (AvailableLanguages[i] == number) return static_cast<int>(i);
    return -1;
}

FontSlot Languages::FontOf(int number) {
    switch (number) {
        case 6:
        case kChineseSimplified: return FontSlot::Chinese;
        case 22: return FontSlot::Japanese;
        case 23: return FontSlot::Korean;
        case 30: return FontSlot::Russian;
        case 37: return FontSlot::Turkish;
        default: return FontSlot::European;
    }
}

float Languages::OutlineOf(int number) {
    switch (number) {
        case 6:
        // Hebrew takes the thin 0.1 outline although FontOf gives it the European font; Russian
        // and Turkish have fonts of their own but keep 0.25.
        case kHebrew:
        case 22:
        case 23:
        case kChineseSimplified: return ASIAN_OUTLINE;
        default: return EUROPEAN_OUTLINE;
    }
}

bool Languages::IsHebrewLetter(char32_t c) { return LanguagesInHebrewSet(c); }

bool Languages::HoldsHebrewLetter(std::string_view utf8) {
    // Every character of the set is three bytes long in UTF-8: D6/D7 xx or E2 80 AC.
    for (size_t i = 0; i + 1 < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
        char32_t c = 0;
        // A D6 or D7 lead byte starts a two-byte character: D7 90 gives (0x17 << 6) | 0x10 =
        // U+05D0. Stepping byte by byte is enough, because continuation bytes run from 80 to BF
        // and cannot pass for one of these lead bytes.
        if ((b0 == 0xD6 || b0 == 0xD7) && (b1 & 0xC0) == 0x80) {
            c = (static_cast<char32_t>(b0 & 0x1F) << 6) | (b1 & 0x3F);
        } else if (b0 == 0xE2 && i + 2 < utf8.size()) {
            const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
            // For E2 80 AC this gives 0x2000 | 0 | 0x2C = U+202C, the one member of the set above
            // the Hebrew block.
            c = (static_cast<char32_t>(b0 & 0x0F) << 12) | (static_cast<char32_t>(b1 & 0x3F) << 6) | (b2 & 0x3F);
        }
        if (c && LanguagesInHebrewSet(c)) return true;
    }
    return false;
}

}  // namespace tavlin
