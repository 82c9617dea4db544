#pragma once
// Rich text: the tags a text may carry, resolved to a list of glyphs, and the line layout.
// Known tags (<b>, <i>, <color=#rrggbb>, <size=..>, <br>, <sprite name="Up"> ...) are
// taken out; anything else between angle brackets stays as written, as does all text
// inside <noparse>...</noparse>. Sprite tags: <sprite name="X">, <sprite name=X>,
// <sprite="Asset" name="X">, <sprite=3>, <sprite index=3>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

class Sprite;
class SpriteGlyphAsset;

struct TextGlyph {
    char32_t ch = 0;                 // the character (0 for a sprite)
    std::shared_ptr<Sprite> sprite;  // a sprite glyph's picture
    std::string spriteName;
    Color color;
    int line = 0;                    // after layout
    bool lineBreak = false;          // a break marker, not drawn or counted
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;          // in reading order; right-to-left lines are reversed
    std::string parsedText;                 // the characters without tags (sprites left out)
    int characterCount = 0;                 // glyphs, sprites included, breaks excluded
    int spriteCount = 0;
    int lineCount = 0;
    std::vector<std::string> missingSprites;  // sprite tags no asset could resolve
};

struct RichTextOptions {
    bool richText = true;
    const SpriteGlyphAsset* spriteAsset = nullptr;  // the text's own set, then the default set
    Color color = Color::white();
};

// Glyphs of the text (lines not yet assigned). `out` is cleared first.
void ParseRichText(std::string_view text, const RichTextOptions& options, TextLayout& out);

// Assigns lines: each paragraph (between breaks) takes its glyph count times the advance
// against the width, wrapped when `wrap` and the width is positive. Right-to-left reverses
// the glyphs of each line.
void LayoutLines(TextLayout& layout, float advance, float width, bool wrap, bool rightToLeft);

}  // namespace engine
