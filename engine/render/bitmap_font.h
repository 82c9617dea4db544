#pragma once
// The window's built-in font: 5 x 7 pixel glyphs for printable ASCII, the Polish letters and
// the Hebrew alphabet, drawn in a 6 x 9 cell. Anything else shows as a box. Enough to read texts and debug labels on screen.
#include <cstdint>

namespace engine {

struct BitmapFont {
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;     // pixels per character at scale 1
    static constexpr int kLineHeight = 9;  // pixels per line at scale 1

    // Seven rows, top first; bit 4 is the leftmost pixel.
    static const std::uint8_t* Glyph(char32_t c);
};

}  // namespace engine
