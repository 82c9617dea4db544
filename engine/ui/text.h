#pragma once
// Text: a rich text in a UI rect. Layout is logical: each glyph advances the font's
// average advance times the font size, and a paragraph takes as many lines as its width
// needs against the rect's width. Sprite tags draw pictures from the text's sprite-glyph
// asset (then the default one).
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/font_asset.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAlignment {
    TopLeft = 0, Top = 1, TopRight = 2,
    Left = 3, Center = 4, Right = 5,
    BottomLeft = 6, Bottom = 7, BottomRight = 8,
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

    std::shared_ptr<FontAsset> font;  // null: FontAssets::Default()
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;
    bool enableWordWrapping = true;
    bool isRightToLeftText = false;
    std::shared_ptr<SpriteGlyphAsset> spriteAsset;
    Color outlineColor = Color::black();

    // The colour's alpha.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The font material's "_OutlineWidth" (this text's own copy of the font material).
    float outlineWidth() const;
    void SetOutlineWidth(float w);
    Material* fontMaterial();
    const std::shared_ptr<Material>& fontSharedMaterial() const;

    // Lays the text out again when something it depends on changed since last time.
    const TextLayout& layout();
    void ForceMeshUpdate();
    int lineCount() { return layout().lineCount; }
    int characterCount() { return layout().characterCount; }
    const std::string& GetParsedText() { return layout().parsedText; }
    // Width of one glyph in canvas units.
    float glyphAdvance() const;
    const FontAsset& fontOrDefault() const;

    template <class V> void Fields(V& v) {
        v("text", text_);
        v("font", font);
        v("fontSize", fontSize);
        v("color", color);
        v("alignment", alignment);
        v("richText", richText);
        v("enableWordWrapping", enableWordWrapping);
        v("isRightToLeftText", isRightToLeftText);
        v("spriteAsset", spriteAsset);
        v("outlineWidth", outlineWidth_);
        v("outlineColor", outlineColor);
        v("raycastTarget", raycastTarget);
    }

private:
    // What the layout depends on besides the text itself.
    struct Key {
        float fontSize = -1, width = -1, advance = -1;
        const void* font = nullptr;
        const void* sprites = nullptr;
        int spritesVersion = -1, defaultVersion = -1;
        const void* defaultSprites = nullptr;
        bool rich = false, wrap = false, rtl = false;
        Color color;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;

    std::string text_;
    float outlineWidth_ = 0;
    std::shared_ptr<Material> fontMaterial_;  // own copy, once asked for
    TextLayout layout_;
    Key laidOut_;
    std::string laidOutText_;
    bool everLaidOut_ = false;
};

}  // namespace engine
