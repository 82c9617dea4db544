#pragma once
// Text assets: fonts (only the metrics that layout needs here) and sprite-glyph sets, the
// pictures a text shows for <sprite name="..."> tags. Both are shared by name. Adding an
// asset under a name already in use fills the existing one in, so texts that named it
// before (and got an empty stand-in) see the new content.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {

struct FontAsset {
    std::string name;
    float averageAdvance = 0.5f;  // mean glyph width as a share of the font size
    float lineHeight = 1.2f;      // line spacing as a share of the font size
    std::shared_ptr<Material> material;  // the font's shared material ("_OutlineWidth" ...)
};

class FontAssets {
public:
    static std::shared_ptr<FontAsset> Add(const FontAsset& font);
    static std::shared_ptr<FontAsset> Find(std::string_view name);
    // The named font, or a new one with default metrics under that name.
    static std::shared_ptr<FontAsset> FindOrCreate(std::string_view name);
    // "Default": what a text without a font uses.
    static std::shared_ptr<FontAsset> Default();
};

struct SpriteGlyph {
    std::string name;
    std::shared_ptr<Sprite> sprite;
    std::uint32_t unicode = 0;
};

class SpriteGlyphAsset {
public:
    std::string name;
    std::vector<SpriteGlyph> glyphs;
    std::vector<std::shared_ptr<SpriteGlyphAsset>> fallbacks;  // searched in order when a name is missing

    // By name, here and then in the fallbacks (each asset once); null when absent.
    const SpriteGlyph* Find(std::string_view glyphName) const;
    const SpriteGlyph* At(int index) const;
    int IndexOf(std::string_view glyphName) const;  // -1 when absent here
    // Moves on with every change made through SpriteGlyphAssets::Add.
    int version = 0;
};

class SpriteGlyphAssets {
public:
    static std::shared_ptr<SpriteGlyphAsset> Add(const SpriteGlyphAsset& asset);
    static std::shared_ptr<SpriteGlyphAsset> Find(std::string_view name);
    static std::shared_ptr<SpriteGlyphAsset> FindOrCreate(std::string_view name);
    // Searched when a text has no sprite asset of its own (may be null).
    static std::shared_ptr<SpriteGlyphAsset> Default();
    static void SetDefault(std::shared_ptr<SpriteGlyphAsset> asset);
};

// Scene-file forms: a font by name, or {"name", "averageAdvance", "lineHeight"}; a sprite
// asset by name, or {"name", "glyphs": [{"name", "sprite"}], "fallbacks": ["name"]}.
bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<FontAsset>& font);
nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<FontAsset>& font);
bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<SpriteGlyphAsset>& asset);
nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<SpriteGlyphAsset>& asset);

}  // namespace engine
