#pragma once
// A child's prompt table: the trigger colliders of one key group it touches, each with the
// prompt request made when the contact began, in order of entry. An entry is never replaced
// while its contact lasts.
#include <vector>

#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/input/game_key_sprites.h"
#include "game/hud/sprite_canvas_enabler_parameters.h"

namespace tavlin {

struct PromptEntry {
    engine::Ref<engine::Collider2D> collider;
    SpriteCanvasEnablerParameters request;
};

class PromptTable {
public:
    std::vector<PromptEntry> entries;

    bool Contains(const engine::Collider2D* c) const { return Find(c) != nullptr; }
    const PromptEntry* Find(const engine::Collider2D* c) const {
        for (const auto& e : entries)
            if (e.collider.get() == c) return &e;
        return nullptr;
    }
    // False when the collider is there already (the entry stays as it was).
    bool Add(engine::Collider2D* c, const SpriteCanvasEnablerParameters& request) {
        if (Contains(c)) return false;
        entries.push_back({c, request});
        return true;
    }
    void Remove(const engine::Collider2D* c) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->collider.get() == c) {
                entries.erase(it);
                return;
            }
    }
    bool empty() const { return entries.empty(); }
    size_t size() const { return entries.size(); }
};

// A table with the key its prompt is shown for.
struct PromptGroup {
    PromptTable* table;
    GameKeySprites key;
};

}  // namespace tavlin
