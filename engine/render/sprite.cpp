#include "engine/render/sprite.h"

#include <unordered_map>

#include "engine/engine.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
struct SpriteTable {
    std::unordered_map<std::string, std::shared_ptr<Sprite>> byName;
};
SpriteTable& Table() {
    static SpriteTable t;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook("render.sprites", [] { t.byName.clear(); });
    }
    return t;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string textureName) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->textureName = std::move(textureName);
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = Create(texture ? texture->name() : std::string(), rect, pivot, pixelsPerUnit,
                    texture ? texture->name() : std::string());
    // Moved last, since the name is read from the texture twice above; a null texture leaves both
    // names empty.
    s->texture = std::move(texture);
    return s;
}

void SpriteAssets::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    // A sprite of the same name is replaced in the table, but those who already hold the old one
    // keep it.
    Table().byName[sprite->name] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAssets::Find(std::string_view name) {
    auto& t = Table().byName;
    auto it = t.find(std::string(name));
    return it == t.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> SpriteAssets::FindOrPlaceholder(std::string_view name) {
    if (auto s = Find(name)) return s;
    // 100 pixels at 100 pixels per unit gives the 1 x 1 unit size.
    auto s = Sprite::Create(std::string(name), Rect(0, 0, 100, 100), {0.5f, 0.5f}, 100, std::string(name));
    Add(s);
    return s;
}

bool SpriteAssets::IsRegistered(const Sprite* sprite) {
    if (!sprite) return false;
    auto s = Find(sprite->name);
    // Compares pointers, so a different sprite that merely has a registered name does not count.
    return s.get() == sprite;
}

void SpriteAssets::Clear() { Table().byName.clear(); }

}  // namespace engine
