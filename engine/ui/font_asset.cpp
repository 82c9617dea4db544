/*
 * Keeps fonts and sprite glyph sets in tables by name, and reads and writes references to them as
 * JSON fields. Each name has one shared object: Add overwrites it in place, so holders of the
 * pointer see the new content. The field readers accept null, a name, or an object that defines
 * the asset, and go through FindOrCreate or Add. An engine reset empties the tables.
 */
#include "engine/ui/font_asset.h"

#include <unordered_map>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "engine/render/render_fields.h"

namespace engine {
namespace {

struct Tables {
    std::unordered_map<std::string, std::shared_ptr<FontAsset>> fonts;
    std::unordered_map<std::string, std::shared_ptr<SpriteGlyphAsset>> sprites;
    std::shared_ptr<SpriteGlyphAsset> defaultSprites;
};

Tables& T() {
    static Tables t;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("ui.text_assets", [] {
            // Clearing drops only the table's share; an asset still held elsewhere lives on but is
            // no longer found by name.
            t.fonts.clear();
            t.sprites.clear();
            t.defaultSprites.reset();
        });
    }
    return t;
}

// Searches depth first: the set's own glyphs, then each fallback with its own fallbacks before the
// next one. A glyph in the set therefore hides one of the same name in a fallback.
const SpriteGlyph* FindIn(const SpriteGlyphAsset& a, std::string_view name, std::vector<const SpriteGlyphAsset*>& seen) {
    for (auto* s : seen)
        if (s == &a) return nullptr;
    // Marked before going deeper, so sets that fall back to each other, A to B to A, end the
    // search instead of recursing forever.
    seen.push_back(&a);
    for (auto& g : a.glyphs)
        if (g.name == name) return &g;
    for (auto& f : a.fallbacks)
        if (f)
            if (const SpriteGlyph* g = FindIn(*f, name, seen)) return g;
    return nullptr;
}

}  // namespace

std::shared_ptr<FontAsset> FontAssets::Add(const FontAsset& font) {
    auto& slot = T().fonts[font.name];
    if (slot)
        *slot = font;
    else
        slot = std::make_shared<FontAsset>(font);
    return slot;
}

std::shared_ptr<FontAsset> FontAssets::Find(std::string_view name) {
    auto& f = T().fonts;
    auto it = f.find(std::string(name));
    return it == f.end() ? nullptr : it->second;
}

// An unknown name gets a font with default metrics, so text can refer to a font before its data is
// loaded. A later Add fills the same object.
std::shared_ptr<FontAsset> FontAssets::FindOrCreate(std::string_view name) {
    if (auto f = Find(name)) return f;
    FontAsset font;
    font.name = std::string(name);
    font.material = Material::Create("TextMeshPro/Distance Field");
    return Add(font);
}

std::shared_ptr<FontAsset> FontAssets::Default() { return FindOrCreate("Default"); }

// The pointer leads into a glyph list and is invalid once that set is replaced by Add or its list
// changes.
const SpriteGlyph* SpriteGlyphAsset::Find(std::string_view glyphName) const {
    std::vector<const SpriteGlyphAsset*> seen;
    return FindIn(*this, glyphName, seen);
}

const SpriteGlyph* SpriteGlyphAsset::At(int index) const {
    return index >= 0 && index < static_cast<int>(glyphs.size()) ? &glyphs[index] : nullptr;
}

// Looks at this set only, not its fallbacks, since the index is meant for At on the same set. With
// duplicate names the first one wins.
int SpriteGlyphAsset::IndexOf(std::string_view glyphName) const {
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].name == glyphName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<SpriteGlyphAsset> SpriteGlyphAssets::Add(const SpriteGlyphAsset& asset) {
    auto& slot = T().sprites[asset.name];
    if (slot) {
        // The count belongs to the slot and not to the incoming asset: replacing a set at version
        // 3 gives 4 whatever the new one carries, so a change can be noticed through the same
        // pointer.
        int version = slot->version;
        *slot = asset;
        slot->version = version + 1;
    } else {
        slot = std::make_shared<SpriteGlyphAsset>(asset);
    }
    return slot;
}

std::shared_ptr<SpriteGlyphAsset> SpriteGlyphAssets::Find(std::string_view name) {
    auto& s = T().sprites;
    auto it = s.find(std::string(name));
    return it == s.end() ? nullptr : it->second;
}

std::shared_ptr<SpriteGlyphAsset> SpriteGlyphAssets::FindOrCreate(std::string_view name) {
    if (auto a = Find(name)) return a;
    SpriteGlyphAsset a;
    a.name = std::string(name);
    return Add(a);
}

// Null until SetDefault is called and again after a reset, unlike the default font, which is
// created on demand.
std::shared_ptr<SpriteGlyphAsset> SpriteGlyphAssets::Default() { return T().defaultSprites; }
void SpriteGlyphAssets::SetDefault(std::shared_ptr<SpriteGlyphAsset> asset) { T().defaultSprites = std::move(asset); }

bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<FontAsset>& font) {
    if (j.is_null()) {
        font = nullptr;
        return true;
    }
    if (j.is_string()) {
        font = FontAssets::FindOrCreate(j.get<std::string>());
        return true;
    }
    // From here on a malformed value returns false before Add, leaving the stored font and the
    // caller's pointer as they were.
    if (!j.is_object()) return false;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) return false;
    FontAsset f;
    f.name = name->get<std::string>();
    if (auto it = j.find("averageAdvance"); it != j.end()) {
        auto n = JsonFloat(*it);
        if (!n) return false;
        f.averageAdvance = *n;
    }
    if (auto it = j.find("lineHeight"); it != j.end()) {
        auto n = JsonFloat(*it);
        if (!n) return false;
        f.lineHeight = *n;
    }
    // JSON carries no material, so the one already in use is kept. Metrics left out of the JSON
    // take the defaults, not the existing font's values.
    if (auto existing = FontAssets::Find(f.name)) f.material = existing->material;
    if (!f.material) f.material = Material::Create("TextMeshPro/Distance Field");
    font = FontAssets::Add(f);
    return true;
}

nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<FontAsset>& font) {
    // Only the name is written, or null for no font. Reading it back finds the registered font,
    // but its metrics are not saved here.
    if (!font) return nullptr;
    return font->name;
}

bool ReadFieldValue(const nlohmann::ordered_json& j, std::shared_ptr<SpriteGlyphAsset>& asset) {
    if (j.is_null()) {
        asset = nullptr;
        return true;
    }
    if (j.is_string()) {
        asset = SpriteGlyphAssets::FindOrCreate(j.get<std::string>());
        return true;
    }
    if (!j.is_object()) return false;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) return false;
    SpriteGlyphAsset a;
    a.name = name->get<std::string>();
    if (auto it = j.find("glyphs"); it != j.end()) {
        if (!it->is_array()) return false;
        for (auto& g : *it) {
            if (!g.is_object()) return false;
            auto gname = g.find("name");
            if (gname == g.end() || !gname->is_string()) return false;
            SpriteGlyph glyph;
            glyph.name = gname->get<std::string>();
            if (auto s = g.find("sprite"); s != g.end() && !ReadFieldValue(*s, glyph.sprite)) return false;
            // A glyph with no sprite given gets one looked up under its own name; a sprite value
            // that cannot be read fails the whole field instead.
            if (!glyph.sprite) glyph.sprite = SpriteAssets::FindOrPlaceholder(glyph.name);
            a.glyphs.push_back(std::move(glyph));
        }
    }
    if (auto it = j.find("fallbacks"); it != j.end()) {
        if (!it->is_array()) return false;
        for (auto& f : *it) {
            if (!f.is_string()) return false;
            // A fallback not loaded yet is registered empty and filled by its own Add later, so
            // sets can be read in either order.
            a.fallbacks.push_back(SpriteGlyphAssets::FindOrCreate(f.get<std::string>()));
        }
    }
    // Replaces the whole set: glyphs and fallbacks missing from the JSON end up empty rather than
    // kept from before.
    asset = SpriteGlyphAssets::Add(a);
    return true;
}

nlohmann::ordered_json WriteFieldValue(const std::shared_ptr<SpriteGlyphAsset>& asset) {
    if (!asset) return nullptr;
    return asset->name;
}

}  // namespace engine
