#pragma once
// A sprite: a rectangle of a texture with a pivot, shown at pixelsPerUnit texture pixels per
// world unit. Sprites are shared assets (std::shared_ptr); renderers and UI images point at
// them. Drawing needs only the rectangle, so a sprite may name a texture that is not loaded.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture2D;

class Sprite {
public:
    std::string name;
    std::string textureName;             // file stem the window looks for; may be empty
    std::shared_ptr<Texture2D> texture;  // pixels made in code, when there are any
    Rect rect{0, 0, 100, 100};           // texture pixels
    Vector2 pivot{0.5f, 0.5f};           // 0..1 of the rect, from its lower-left corner
    float pixelsPerUnit = 100;           // texture pixels per world unit

    static std::shared_ptr<Sprite> Create(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, std::string textureName = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    // Size in world units; a pixels-per-unit of 0 or less counts as 100.
    Vector2 worldSize() const {
        float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
        return {rect.width / ppu, rect.height / ppu};
    }
    // Local bounds around the pivot (z size 0).
    Bounds bounds() const {
        Vector2 size = worldSize();
        Vector2 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
        return Bounds(Vector3(centre), Vector3(size.x, size.y, 0));
    }
    // The size a UI image takes at its native size: the world size times 100.
    Vector2 nativeUiSize() const { return worldSize() * 100.f; }
};

// Sprites known by name: the ones scene files and sprite-glyph assets refer to.
class SpriteAssets {
public:
    static void Add(std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<Sprite> Find(std::string_view name);
    // The named sprite, or a 1 x 1 unit placeholder of that name (kept, so every user of
    // the name shares it): scenes name sprites whose pictures may not be shipped.
    static std::shared_ptr<Sprite> FindOrPlaceholder(std::string_view name);
    static bool IsRegistered(const Sprite* sprite);
    static void Clear();
};

}  // namespace engine
