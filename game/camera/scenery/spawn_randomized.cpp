/*
 * Rebuilds a row of sprite copies under its object: it clears the old row, checks its inputs, then
 * instantiates the template `amount` times, giving each copy a sprite from `toSpawn`. A running x
 * and the width of the sprite just placed decide where the next one goes, while `yOff` climbs by
 * `yOffset` per copy. `notR` carries over from one run to the next, so a row in turn continues
 * where the last one stopped.
 */
#include "game/camera/scenery/spawn_randomized.h"

#include <string>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"

namespace tavlin {

void Spawn_Randomized::Spawn() {
    yOff = yOffset;
    // Held weakly: destroying one object takes its children with it.
    std::vector<engine::Ref<engine::GameObject>> old;
    // The whole list is gathered before the first destruction, so the hierarchy does not change
    // while it is searched.
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (r->gameObject() != gameObject()) old.emplace_back(r->gameObject());
    for (auto& o : old)
        if (o) engine::DestroyNow(o.get());
    // The old row is already gone here, so a run with missing inputs leaves the object without a
    // row.
    if (toSpawn.empty() || !toSpawn.front() || !spriteTemplate) return;
    if (engine::CopyHoldsCopier(spriteTemplate.get(), gameObject())) {
        engine::Log::Error(gameObject()->name() + ": the sprite template holds the spawner itself; nothing is spawned");
        return;
    }

    const int count = static_cast<int>(toSpawn.size());
    const engine::Vector3 at = transform()->position();
    const float w0 = toSpawn.front()->worldSize().x;
    const float stretch = w0 * 2 * (transform()->localScale().x - 1);
    float step = xSizeOffest + w0 + stretch;
    float x = at.x;
    for (int i = 0; i < amount; ++i) {
        if (i > 0) x += step;
        engine::GameObject* copy =
            engine::Instantiate(spriteTemplate.get(), {x, at.y + yOff, at.z}, engine::Quaternion::identity());
        if (!copy) return;
        int pick = 0;
        if (notRandom) {
            // Brings any stored index into 0 to count - 1, negative ones too: with 3 sprites, -1
            // becomes 2 and 5 becomes 2.
            notR = ((notR % count) + count) % count;
            pick = notR;
            notR = (notR + 1) % count;
        } else {
            pick = engine::Random::Range(0, count);
        }
        const std::shared_ptr<engine::Sprite>& sprite = toSpawn[static_cast<size_t>(pick)];
        yOff += yOffset;
        // A null entry still uses up a copy, with zero width, so the next copy follows after the
        // gap and the stretch alone.
        const engine::Vector2 size = sprite ? sprite->worldSize() : engine::Vector2{};
        step = xSizeOffest + size.x + stretch;
        engine::Log::Info(std::to_string(step));
        if (sprite) copy->SetName(sprite->name);
        if (auto* r = copy->GetComponent<engine::SpriteRenderer>()) r->SetSprite(sprite);
        copy->transform()->SetParent(transform(), true);
        // Set after parenting, so the copy takes on the spawner's own scale.
        copy->transform()->SetLocalScale({1, 1, 1});
        if (sprite && sprite->pivot.x != 0) {
            copy->transform()->Translate({size.x / 2, -size.y / 2, 0});
            // The copy has already moved half a width and x is read back from it below, so only
            // half the step remains: with width 2, no gap and scale 1, 1 + 1 still gives 2.
            step /= 2;
        }
        x = copy->transform()->position().x;
    }
}

}  // namespace tavlin
