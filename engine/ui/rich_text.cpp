/*
 * Turns tagged text into glyphs and then spreads the glyphs over lines. ParseRichText scans the
 * text once, keeping a colour stack, an alpha override and a noparse flag, and appends a glyph for
 * each character, break or resolved sprite. LayoutLines must run after it, because it only fills
 * in line numbers and, for right-to-left text, reorders the glyphs in place. Running the
 * right-to-left layout twice on the same glyphs would turn them back, so parse again first.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/framebuffer.h"
#include "engine/ui/font_asset.h"

namespace engine {
namespace {

// Being listed means the tag is stripped from the text. Only color, alpha, sprite, br and noparse
// go on to change the result; the others vanish without effect. Entries must be lower case, as
// names are lowered before the comparison.
constexpr std::string_view kKnownTags[] = {
    "b", "i", "u", "s", "color", "size", "alpha", "sprite", "br", "font", "mark", "sup", "sub", "align",
    "voffset", "nobr", "noparse", "cspace", "mspace", "indent", "line-height", "line-indent", "link",
    "lowercase", "uppercase", "smallcaps", "material", "style", "space", "pos", "width", "rotate",
    "gradient", "margin", "margin-left", "margin-right", "strikethrough", "underline", "allcaps"};

bool IsKnownTag(std::string_view name) {
    for (auto t : kKnownTags)
        if (t == name) return true;
    return false;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which bytes above 0x7F become where char is
    // signed.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The lead byte carries the length and the top bits, each following byte six more: U+00E9 becomes
// 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Returns -1 for a character that is not a hex digit, which ParseColor takes as a reason to reject
// the whole value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#rgb", "#rrggbb", "#rrggbbaa" or a few names; false for anything else.
bool ParseColor(std::string_view v, Color& out) {
    // Drops the first and last character of a quoted value; the size check keeps size() - 2 from
    // wrapping around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    static const std::pair<std::string_view, Color> kNames[] = {
        {"red", Color::red()},       {"green", Color::green()},   {"blue", Color::blue()},
        {"white", Color::white()},   {"black", Color::black()},   {"yellow", Color::yellow()},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}};
    for (auto& [n, c] : kNames)
        if (Lower(v) == n) {
            out = c;
            return true;
        }
    if (v.empty() || v[0] != '#') return false;
    v.remove_prefix(1);
    // Filled only as far as v reaches. The branches below read no further, because each first
    // checks the exact length.
    int d[8];
    for (size_t i = 0; i < v.size() && i < 8; ++i)
        if ((d[i] = HexDigit(v[i])) < 0) return false;
    auto byte = [&](int i) { return (d[i] * 16 + d[i + 1]) / 255.f; };
    if (v.size() == 3) {
        // Dividing one digit by 15 equals doubling it: #f80 gives 8 / 15, the same as 0x88 / 255
        // in #ff8800.
        out = {d[0] / 15.f, d[1] / 15.f, d[2] / 15.f, 1};
        return true;
    }
    if (v.size() == 6 || v.size() == 8) {
        out = {byte(0), byte(2), byte(4), v.size() == 8 ? byte(6) : 1.f};
        return true;
    }
    return false;
}

// Splits `key=value key2="value two"` into pairs; the first key may be the tag name itself.
struct Attribute {
    std::string key;
    std::string value;
};
// For example, sprite="Icons" name=Up gives {sprite, Icons} and {name, Up}. Keys are lowered,
// values keep their case, and a word without "=" gets an empty value. Every pass consumes at least
// one character, so the loop ends.
void ParseAttributes(std::string_view body, std::vector<Attribute>& out) {
    out.clear();
    size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && body[i] == ' ') ++i;
        size_t k = i;
        while (i < body.size() && body[i] != '=' && body[i] != ' ') ++i;
        Attribute a{Lower(body.substr(k, i - k)), {}};
        if (i < body.size() && body[i] == '=') {
            ++i;
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                size_t v = i;
                while (i < body.size() && body[i] != q) ++i;
                a.value = std::string(body.substr(v, i - v));
                // Steps over the closing quote. Without one, the value has already run to the end
                // of the body.
                if (i < body.size()) ++i;
            } else {
                size_t v = i;
                while (i < body.size() && body[i] != ' ') ++i;
                a.value = std::string(body.substr(v, i - v));
            }
        }
        // Trailing spaces or a stray "=" leave an empty key, which is dropped.
        if (!a.key.empty()) out.push_back(std::move(a));
    }
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A glyph index; absurdly long numbers read as no glyph.
int ToIndex(std::string_view s) {
    // Six digits reach at most 999999, so the sum below cannot overflow an int. Callers check
    // AllDigits first.
    if (s.size() > 6) return -1;
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// Each name is listed once, in order of first appearance, however often the text repeats the tag.
void ReportMissing(TextLayout& out, const std::string& name) {
    if (std::find(out.missingSprites.begin(), out.missingSprites.end(), name) == out.missingSprites.end())
        out.missingSprites.push_back(name);
}

// A glyph name takes precedence over an index. The value of the sprite key is an index when it is
// all digits, and an asset name otherwise.
void AddSprite(const std::vector<Attribute>& attrs, const RichTextOptions& opt, Color color, TextLayout& out) {
    std::string assetName, glyphName;
    int index = -1;
    for (auto& a : attrs) {
        if (a.key == "sprite" && !a.value.empty()) {
            if (AllDigits(a.value)) index = ToIndex(a.value);
            else assetName = a.value;
        } else if (a.key == "name") {
            glyphName = a.value;
        } else if (a.key == "index" && AllDigits(a.value)) {
            index = ToIndex(a.value);
        }
    }
    std::shared_ptr<SpriteGlyphAsset> named = assetName.empty() ? nullptr : SpriteGlyphAssets::Find(assetName);
    // Both shared pointers stay in scope to the end of the function, keeping the assets alive
    // while the raw pointers in sets are used.
    std::shared_ptr<SpriteGlyphAsset> fallback = SpriteGlyphAssets::Default();
    // An asset named in the tag replaces the text's own set; if it is not found, the text's set is
    // tried after all. The default set comes last.
    const SpriteGlyphAsset* sets[2] = {named ? named.get() : opt.spriteAsset, fallback.get()};
    const SpriteGlyph* glyph = nullptr;
    for (const SpriteGlyphAsset* set : sets) {
        if (!set) continue;
        glyph = !glyphName.empty() ? set->Find(glyphName) : set->At(index);
        if (glyph) break;
    }
    if (!glyph) {
        ReportMissing(out, glyphName.empty() ? "#" + std::to_string(index) : glyphName);
        return;
    }
    // ch stays 0 and parsedText is not touched, so parsedText can hold fewer characters than
    // characterCount says.
    TextGlyph g;
    g.sprite = glyph->sprite;
    g.spriteName = glyph->name;
    g.color = color;
    out.glyphs.push_back(std::move(g));
    ++out.spriteCount;
    ++out.characterCount;
}

}  // namespace

void ParseRichText(std::string_view text, const RichTextOptions& opt, TextLayout& out) {
    out.glyphs.clear();
    out.parsedText.clear();
    out.characterCount = out.spriteCount = out.lineCount = 0;
    out.missingSprites.clear();

    // The bottom entry is the text's base colour and is never popped, so back() always has an
    // element.
    std::vector<Color> colors{opt.color};
    float alpha = -1;  // set by <alpha=#aa>: replaces the colour's own alpha
    std::vector<Attribute> attrs;
    bool noparse = false;
    auto current = [&] { return alpha >= 0 ? colors.back().WithAlpha(alpha) : colors.back(); };
    // Serves both <br> and a newline in the text: either becomes a break glyph that goes into
    // parsedText but not into characterCount.
    auto addChar = [&](char32_t cp) {
        TextGlyph g;
        g.ch = cp;
        g.color = current();
        if (cp == '\n') {
            g.lineBreak = true;
        } else {
            ++out.characterCount;
        }
        AppendUtf8(out.parsedText, cp);
        out.glyphs.push_back(std::move(g));
    };

    size_t i = 0;
    while (i < text.size()) {
        if (opt.richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                bool closing = !body.empty() && body[0] == '/';
                std::string_view rest = closing ? body.substr(1) : body;
                // Ends the name at a space or "=": "color=#ff0000" gives "color" with end 5. A
                // bare tag leaves npos, and substr then takes all of it.
                size_t end = rest.find_first_of(" =");
                std::string name = Lower(rest.substr(0, end));
                // Only the closing noparse tag is consumed here. Anything else falls through to
                // addChar, which emits the "<" alone; the rest of the tag follows character by
                // character.
                if (noparse) {
                    if (closing && name == "noparse") {
                        noparse = false;
                        i = close + 1;
                        continue;
                    }
                } else if (IsKnownTag(name)) {
                    if (name == "noparse") {
                        noparse = !closing;
                    } else if (name == "br" && !closing) {
                        addChar('\n');
                    } else if (name == "color") {
                        Color c;
                        if (closing) {
                            // A surplus closing tag changes nothing, as the base colour has to
                            // stay.
                            if (colors.size() > 1) colors.pop_back();
                        } else if (end != std::string_view::npos && rest[end] == '=' &&
                                   ParseColor(rest.substr(end + 1), c)) {
                            colors.push_back(c);
                        }
                    } else if (name == "alpha") {
                        Color c;
                        std::string_view v = end != std::string_view::npos ? rest.substr(end + 1) : std::string_view{};
                        if (closing) alpha = -1;
                        else if (v.size() == 3 && v[0] == '#' && ParseColor(std::string("#ffffff") + std::string(v.substr(1)), c))
                            alpha = c.a;
                    } else if (name == "sprite" && !closing) {
                        ParseAttributes(rest, attrs);
                        AddSprite(attrs, opt, current(), out);
                    }
                    // Reached by every known tag, even one with a bad value, so its markup does
                    // not show up in the text.
                    i = close + 1;
                    continue;
                }
            }
        }
        // Takes i by reference and moves it past the character read; nothing else advances the
        // loop on this path.
        addChar(NextCodePoint(text, i));
    }
}

void LayoutLines(TextLayout& layout, float advance, float width, bool wrap, bool rightToLeft) {
    auto& g = layout.glyphs;
    if (g.empty()) {
        layout.lineCount = 0;
        return;
    }
    int line = 0;
    size_t start = 0;
    while (start <= g.size()) {
        size_t end = start;
        while (end < g.size() && !g[end].lineBreak) ++end;
        // Paragraph [start, end): its width against the rect's, never more lines than glyphs.
        int count = static_cast<int>(end - start);
        // The finite test catches a width so tiny that the division overflows. Without wrapping,
        // or with no glyphs, the paragraph still takes one line, which is how two breaks in a row
        // make a blank line.
        bool wraps = wrap && width > 0 && advance > 0 && std::isfinite(advance / width) && count > 0;
        int lines = 1;
        if (wraps) {
            // Ten glyphs with advance 12 and width 50 need 120 / 50 = 2.4, so 3 lines. The small
            // subtraction keeps a rounding error on an exact fit from adding a line.
            double need = std::ceil(static_cast<double>(count) * advance / width - 1e-4);
            lines = static_cast<int>(std::clamp(need, 1.0, static_cast<double>(count)));
        }
        for (size_t k = start; k < end; ++k) {
            // In that example glyph 5 starts at 60 / 50 = 1.2, so on the second line. The minimum
            // is taken as doubles, before the cast, so a huge offset never reaches an int.
            double offset = wraps ? std::floor(static_cast<double>(k - start) * advance / width) : 0.0;
            g[k].line = line + static_cast<int>(std::min(offset, static_cast<double>(lines - 1)));
        }
        if (rightToLeft)
            for (size_t a = start; a < end;) {
                // Finds the run of glyphs sharing a line and reverses just that run. The break
                // glyph at end stays outside, in its place.
                size_t b = a;
                while (b < end && g[b].line == g[a].line) ++b;
                std::reverse(g.begin() + a, g.begin() + b);
                a = b;
            }
        line += lines;
        if (end == g.size()) break;
        g[end].line = line - 1;  // the break belongs to the line it ends
        start = end + 1;
        // "ab" followed by a break gives lineCount 2, with no glyph on the second line.
        if (start == g.size()) {
            ++line;  // a final break opens an empty last line
            break;
        }
    }
    layout.lineCount = line;
}

}  // namespace engine
