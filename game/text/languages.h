#pragma once
// The languages the game knows, numbered as the platform's system-language list (English 10):
// the sixteen that have tables, in the order the options screen shows them, their names (the
// names of their translation tables), fonts and outline widths, and the Hebrew letters that
// make a text run right to left.
#include <array>
#include <string>
#include <string_view>

namespace tavlin {

enum class FontSlot { European, Chinese, Japanese, Korean, Russian, Turkish };

struct Languages {
    static constexpr int kEnglish = 10;
    static constexpr int kHebrew = 17;
    static constexpr int kChineseSimplified = 40;
    static constexpr float EUROPEAN_OUTLINE = 0.25f;
    static constexpr float ASIAN_OUTLINE = 0.1f;

    // The sixteen, in chooser order.
    static constexpr std::array<int, 16> AvailableLanguages = {10, 6, 7, 14, 15, 18, 21, 22,
                                                               23, 27, 28, 29, 30, 34, 37, 17};

    // The platform's name of a language number ("English", "Polish"); a number outside the
    // platform's list is named by its digits.
    static std::string Name(int number);
    // The chooser position of a number, or -1 when it is not among the sixteen.
    static int PositionOf(int number);
    static FontSlot FontOf(int number);
    static float OutlineOf(int number);
    // One of the letters of hebrewLetters (U+05D9 is not among them).
    static bool IsHebrewLetter(char32_t c);
    // Some character of a UTF-8 text is a Hebrew letter (the first hit ends the walk).
    static bool HoldsHebrewLetter(std::string_view utf8);
};

}  // namespace tavlin
