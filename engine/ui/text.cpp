/*
 * Turns a text's rich string into a cached layout and gives the text its own font material when
 * one is asked for. Each layout read compares a snapshot of the inputs with the last one, so
 * setters only store values and parsing happens on the next read. Material reads use the font's
 * shared one until a private copy exists.
 */
#include "engine/ui/text.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const FontAsset& Text::fontOrDefault() const {
    if (font) return *font;
    static thread_local std::shared_ptr<FontAsset> fallback;
    // Fetched again on each call, so a changed default is picked up; the static pointer keeps the
    // font alive behind the returned reference until the next fallback call on this thread.
    fallback = FontAssets::Default();
    return *fallback;
}

float Text::glyphAdvance() const { return fontOrDefault().averageAdvance * fontSize; }

Text::Key Text::CurrentKey() const {
    Key k;
    k.fontSize = fontSize;
    k.width = RectWidth(transform());
    k.advance = glyphAdvance();
    k.font = font.get();
    k.sprites = spriteAsset.get();
    // The version makes the key differ when the same asset object reports a new one; -1 means no
    // asset.
    k.spritesVersion = spriteAsset ? spriteAsset->version : -1;
    auto def = SpriteGlyphAssets::Default();
    k.defaultSprites = def.get();
    k.defaultVersion = def ? def->version : -1;
    k.rich = richText;
    k.wrap = enableWordWrapping;
    k.rtl = isRightToLeftText;
    k.color = color;
    return k;
}

const TextLayout& Text::layout() {
    Key k = CurrentKey();
    if (!everLaidOut_ || !(k == laidOut_) || text_ != laidOutText_) {
        laidOut_ = k;
        laidOutText_ = text_;
        everLaidOut_ = true;
        RichTextOptions opt;
        opt.richText = richText;
        opt.spriteAsset = spriteAsset.get();
        opt.color = color;
        ParseRichText(text_, opt, layout_);
        LayoutLines(layout_, laidOut_.advance, laidOut_.width, enableWordWrapping, isRightToLeftText);
        for (auto& missing : layout_.missingSprites)
            Log::Warning("Text on \"" + gameObject()->name() + "\": no sprite \"" + missing + "\" in its sprite assets");
    }
    return layout_;
}

void Text::ForceMeshUpdate() {
    everLaidOut_ = false;
    layout();
}

const std::shared_ptr<Material>& Text::fontSharedMaterial() const {
    if (fontMaterial_) return fontMaterial_;
    return fontOrDefault().material;
}

Material* Text::fontMaterial() {
    if (!fontMaterial_) {
        const auto& shared = fontOrDefault().material;
        fontMaterial_ = shared ? Material::Copy(*shared) : Material::Create("TextMeshPro/Distance Field");
        if (outlineWidth_ != 0) fontMaterial_->SetFloat("_OutlineWidth", outlineWidth_);
    }
    return fontMaterial_.get();
}

float Text::outlineWidth() const {
    if (fontMaterial_ && fontMaterial_->HasProperty("_OutlineWidth")) return fontMaterial_->GetFloat("_OutlineWidth");
    return outlineWidth_;
}

void Text::SetOutlineWidth(float w) {
    outlineWidth_ = w;
    // The explicit SetFloat is needed for 0, which fontMaterial() doesn't write into a fresh copy.
    fontMaterial()->SetFloat("_OutlineWidth", w);
}

}  // namespace engine
