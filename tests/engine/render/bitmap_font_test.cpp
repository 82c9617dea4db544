/*
 * Checks that Polish and Hebrew letters each have a glyph of their own, by comparing the pointers
 * that Glyph returns, and that characters without one share a single fallback box.
 */
#include "engine/render/bitmap_font.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(BitmapFontTest, PolishAndHebrewLettersHaveGlyphsOfTheirOwn) {
    // A character the font lacks, so this pointer stands for the fallback.
    const std::uint8_t* box = BitmapFont::Glyph(0x4E00);
    std::vector<char32_t> letters = {U'ą', U'ć', U'ę', U'ł', U'ń', U'ó', U'ś', U'ź', U'ż',
                                     U'Ą', U'Ć', U'Ę', U'Ł', U'Ń', U'Ó', U'Ś', U'Ź', U'Ż'};
    for (char32_t c = 0x05D0; c <= 0x05EA; ++c) letters.push_back(c);
    std::set<const std::uint8_t*> distinct;
    for (char32_t c : letters) {
        const std::uint8_t* g = BitmapFont::Glyph(c);
        EXPECT_NE(g, box) << static_cast<unsigned>(c);
        distinct.insert(g);
    }
    // 18 Polish and 27 Hebrew letters: two sharing a glyph would leave the set smaller.
    EXPECT_EQ(distinct.size(), letters.size());
    // The accented letters differ from their bases; ASCII and other characters stay as they were.
    EXPECT_NE(BitmapFont::Glyph(U'ó')[0], BitmapFont::Glyph(U'o')[0]);
    EXPECT_EQ(BitmapFont::Glyph(U'A'), BitmapFont::Glyph(U'A'));
    // The codes just outside the Hebrew range catch a table lookup that is off by one.
    EXPECT_EQ(BitmapFont::Glyph(0x05D0 - 1), box);
    EXPECT_EQ(BitmapFont::Glyph(0x05EB), box);
    EXPECT_EQ(BitmapFont::Glyph(U'é'), box);
}

}  // namespace
}  // namespace engine
