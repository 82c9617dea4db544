/*
 * Replaces one stretched sprite with separate pieces, once, in Awake. The world height gives the
 * number of pieces and the height without scale gives the step between them. The first piece is
 * built by hand and serves as the pattern for the others, and the stretched sprite is hidden at
 * the end; the early returns leave it showing.
 */
#include "game/camera/scenery/repeat_sprite_boundary.h"

#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"

namespace tavlin {

void RepeatSpriteBoundary::Awake() {
    engine::SpriteRenderer* stretched = GetComponent<engine::SpriteRenderer>();
    sprite = stretched;
    if (!stretched) return;
    engine::Transform* own = transform();
    const engine::Vector3 scale = own->lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    const engine::Vector3 worldSize = stretched->bounds().size();
    // A sprite 1 unit high with a y scale of 5 has a world height of 5: five pieces, 1 unit apart,
    // at offsets 0 to -4.
    const float unscaledHeight = worldSize.y / scale.y;
    int n = engine::Mathf::RoundToInt(worldSize.y);
    if (n > kMaxCopies) {
        engine::Log::Warning("RepeatSpriteBoundary on '" + name() + "': a column of " + std::to_string(n) +
                             " sprites is cut to " + std::to_string(kMaxCopies));
        n = kMaxCopies;
    }

    const engine::Vector3 at = own->position();
    engine::GameObject* first = engine::GameObject::Create(gameObject()->name() + " piece");
    first->transform()->SetPosition(at);
    auto* piece = first->AddComponent<engine::SpriteRenderer>();
    piece->SetSprite(stretched->sprite());
    piece->SetColor(stretched->color());
    piece->SetSortingLayerName(stretched->sortingLayerName());
    piece->SetSortingOrder(stretched->sortingOrder());
    // Starts at 1 because the first piece already exists. A height that rounds to 0 therefore
    // still gives one piece.
    for (int i = 1; i < n; ++i) {
        engine::GameObject* copy = engine::Instantiate(first, at - engine::Vector3{0, unscaledHeight * static_cast<float>(i), 0},
                                                       engine::Quaternion::identity());
        copy->transform()->SetParent(own, true);
    }
    // Parented after the loop, so the copies are taken from a piece that is not yet under the
    // stretched object.
    first->transform()->SetParent(own, true);
    stretched->SetEnabled(false);
}

}  // namespace tavlin
